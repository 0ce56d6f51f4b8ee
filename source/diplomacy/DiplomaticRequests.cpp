/*
 * Turns the actions queued with a country into answers. Each pass walks the pending list, sets an
 * answer on the unanswered requests it decides, wraps them in commands and then clears the list;
 * the answer takes effect only when its command runs. The local player's and tutorial passes post
 * to the session, while the computer's pass fills an outbox for its caller.
 */
#include "diplomacy/DiplomaticRequests.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "network/Session.h"

namespace NDiplomaticRequests
{
namespace
{
void Post(CDiplomaticAction& action, int answer)
{
	action.SetAnswer(answer);
	CSession* session = CGameState::GetInstance()->GetIdler()->GetSession();
	// Without a session the answer is lost, since the callers clear the list anyway.
	if (session != nullptr)
		session->PostCommand(action.MakeCommand().release());
}

bool IsUnansweredRequest(const CDiplomaticAction& action)
{
	return action.GetAnswer() == CDiplomaticAction::ANSWER_PENDING && action.NeedsAnswer();
}
}

void AnswerLocalPlayer()
{
	CGameState* state = CGameState::GetInstance();
	CCountry* country = NCommandFields::FindCountry(state->GetPlayerTag());
	if (country == nullptr)
		return;
	for (const std::unique_ptr<CDiplomaticAction>& action : country->GetDiplomaticActions())
	{
		if (IsUnansweredRequest(*action) && action->IsAutoAccepted())
			Post(*action, CDiplomaticAction::ANSWER_ACCEPTED);
		else
			action->ShowRequest(*state->GetIdler());
	}
	country->ClearDiplomaticActions();
}

void AnswerForTutorial()
{
	CGameState* state = CGameState::GetInstance();
	for (CCountry* country : state->GetCountries())
	{
		// The country list can hold null entries, which are skipped.
		if (country == nullptr || !state->IsAIControlled(country->GetTag().GetIndex()))
			continue;
		for (const std::unique_ptr<CDiplomaticAction>& action : country->GetDiplomaticActions())
		{
			if (IsUnansweredRequest(*action))
				Post(*action, CDiplomaticAction::ANSWER_ACCEPTED);
		}
		country->ClearDiplomaticActions();
	}
}

void AnswerForComputer(CCountry& country, const std::function<int32_t()>& draw,
	std::vector<std::unique_ptr<CCommand>>& outbox, int alwaysAcceptFrom)
{
	for (const std::unique_ptr<CDiplomaticAction>& action : country.GetDiplomaticActions())
	{
		if (!IsUnansweredRequest(*action))
			continue;
		bool accept = action->IsAutoAccepted() || action->GetActor().GetIndex() == alwaysAcceptFrom;
		if (!accept)
		{
			// The remainder keeps the sign of the draw, so it is made positive below, giving 0 to
			// 99. A draw of 257 gives 57: a chance of 58 accepts, 57 declines. A chance of 100
			// accepts every roll and 0 none. Requests already accepted use no draw.
			const int32_t roll = draw() % 100;
			accept = (roll < 0 ? -roll : roll) < action->GetAcceptance();
		}
		action->SetAnswer(accept ? CDiplomaticAction::ANSWER_ACCEPTED : CDiplomaticAction::ANSWER_DECLINED);
		outbox.push_back(action->MakeCommand());
	}
	country.ClearDiplomaticActions();
}
}
