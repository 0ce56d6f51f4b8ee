#include "frontend/SetupChatGuard.h"

#include "chat/StandardChatLine.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
	double SteadySeconds()
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}

	// The player's name as a line from another machine carries it: without colour escape bytes, capped.
	std::string NameAsCarried(std::string name)
	{
		std::erase(name, '\xA7');
		if (name.size() > CChatLine::MAX_FOREIGN_NAME)
			name.resize(CChatLine::MAX_FOREIGN_NAME);
		return name;
	}

	CLog GuardLog(int line)
	{
		return CLog("setupchat", line, LOG_GAME);
	}
}

CSetupChatGuard::CSetupChatGuard(Clock clock)
	: m_Clock(clock ? std::move(clock) : Clock(SteadySeconds))
{
}

bool CSetupChatGuard::IsRateLimited(int32_t machine)
{
	const double now = m_Clock();
	const CChatRateLimit::SVerdict verdict = m_Allowances.try_emplace(machine, now).first->second.Take(now);
	if (verdict.runStarts)
		GuardLog(__LINE__) << "Setup chat of machine " << machine << " over its rate: its lines are dropped" << std::endl;
	if (verdict.runDropped > 0)
	{
		GuardLog(__LINE__) << "Setup chat of machine " << machine << " back within its rate after " << verdict.runDropped
						   << " dropped lines" << std::endl;
	}
	return !verdict.passed;
}

void CSetupChatGuard::Forget(int32_t machine)
{
	const auto found = m_Allowances.find(machine);
	if (found == m_Allowances.end())
		return;
	if (found->second.GetOpenRunDropped() > 0)
		GuardLog(__LINE__) << "Setup chat of machine " << machine << " left after " << found->second.GetOpenRunDropped() << " dropped lines" << std::endl;
	m_Allowances.erase(found);
}

bool CSetupChatGuard::MayPost(int32_t machine, const CChatLine& line)
{
	if (IsRateLimited(machine))
		return false;
	// A notice travels as a line without user.
	const auto* standard = dynamic_cast<const CStandardChatLine*>(&line);
	if (standard == nullptr || standard->GetUser().empty())
	{
		GuardLog(__LINE__) << "Setup chat line of machine " << machine << " dropped: only the host writes notices" << std::endl;
		return false;
	}
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CPlayerInfo* player = state != nullptr ? state->FindPlayer(machine) : nullptr;
	if (player == nullptr || player->GetName().empty())
	{
		GuardLog(__LINE__) << "Setup chat line of machine " << machine << " dropped: it has announced no player" << std::endl;
		return false;
	}
	if (NameAsCarried(standard->GetUser()) != NameAsCarried(player->GetName()))
	{
		GuardLog(__LINE__) << "Setup chat line of machine " << machine << " dropped: it writes as " << standard->GetUser() << ", not as "
						   << player->GetName() << std::endl;
		return false;
	}
	return true;
}
