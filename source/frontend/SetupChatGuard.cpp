/*
 * Decides for each line a machine sends to the setup chat whether it may pass. MayPost charges the
 * sender's allowance first and looks at the line's kind and user only then, so lines refused for
 * their content are charged as well. KeyOf ties a machine to the key its allowance is stored
 * under, and IsRateLimited and Forget both rely on that tie. Forget has to be called for a machine
 * that leaves, or its entry keeps the allowance from being removed.
 */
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
		// Escape bytes go before the cut, so that they take up none of the capped length.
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

CSetupChatGuard::CSetupChatGuard(Clock clock, AddressOf addressOf)
	: m_Clock(clock ? std::move(clock) : Clock(SteadySeconds))
	, m_AddressOf(std::move(addressOf))
{
}

CSetupChatGuard::Key CSetupChatGuard::KeyOf(int32_t machine)
{
	const auto known = m_Machines.find(machine);
	if (known != m_Machines.end())
		return known->second;
	const uint32_t address = m_AddressOf ? m_AddressOf(machine) : UNKNOWN_ADDRESS;
	// Addresses fill the low 32 bits and machines without one start above them: machine 5 gets
	// 4294967301, which no address can equal.
	const Key key = address != UNKNOWN_ADDRESS ? Key{address} : (Key{1} << 32) + static_cast<uint32_t>(machine);
	m_Machines.emplace(machine, key);
	return key;
}

bool CSetupChatGuard::IsRateLimited(int32_t machine)
{
	const double now = m_Clock();
	// An allowance is made only for a new key; a known one keeps its state, so machines of one
	// address draw on the same one.
	const CChatRateLimit::SVerdict verdict = m_Allowances.try_emplace(KeyOf(machine), now).first->second.Take(now);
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
	const auto found = m_Machines.find(machine);
	if (found == m_Machines.end())
		return;
	const auto allowance = m_Allowances.find(found->second);
	if (allowance != m_Allowances.end() && allowance->second.GetOpenRunDropped() > 0)
	{
		GuardLog(__LINE__) << "Setup chat of machine " << machine << " left after " << allowance->second.GetOpenRunDropped()
						   << " dropped lines" << std::endl;
	}
	m_Machines.erase(found);
	const double now = m_Clock();
	// All allowances are visited, since one that was not yet at rest when its last machine left
	// can go at a later departure.
	for (auto entry = m_Allowances.begin(); entry != m_Allowances.end();)
	{
		const Key key = entry->first;
		const bool shared = std::any_of(m_Machines.begin(), m_Machines.end(), [key](const auto& known) { return known.second == key; });
		if (!shared)
			entry->second.EndRun(now);
		entry = !shared && entry->second.IsAtRest(now) ? m_Allowances.erase(entry) : std::next(entry);
	}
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
	// Both names are shortened alike, so a long or coloured player name still matches the form
	// that was carried.
	if (NameAsCarried(standard->GetUser()) != NameAsCarried(player->GetName()))
	{
		GuardLog(__LINE__) << "Setup chat line of machine " << machine << " dropped: it writes as " << standard->GetUser() << ", not as "
						   << player->GetName() << std::endl;
		return false;
	}
	return true;
}
