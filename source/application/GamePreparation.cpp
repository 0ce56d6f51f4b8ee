/*
 * Readies the shared game state for play and remembers the date at which that happened. The
 * history, the forces and the monthly figures are touched only when the state was not loaded from
 * a save.
 */
#include "application/GamePreparation.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"

namespace
{
std::optional<CDate>& SessionStartDate()
{
	static std::optional<CDate> date;
	return date;
}
}

std::optional<CDate> GetSessionStartDate()
{
	return SessionStartDate();
}

void PrepareGameForPlay()
{
	CGameState* state = CGameState::GetInstance();
	const bool newGame = !state->IsLoadedFromSave();
	if (newGame)
	{
		state->SetStartDate(state->GetDate());
		CHistoryDatabase::GetInstance()->AttachToGame(state->GetDate());
		state->ValidateHistory();
	}
	SessionStartDate() = state->GetDate();
	state->SetGameRunning(true);
	state->PrepareGameStart();
	if (newGame)
	{
		// Two passes: the orders of battle of all countries are loaded before the first country is
		// set up.
		for (CCountry* country : state->GetCountries())
			country->LoadOrderOfBattle();
		// The placeholder "---" is no country of the game and no save keeps it: it stays as it is.
		for (CCountry* country : state->GetCountries())
		{
			if (country != nullptr && country->GetTag().GetIndex() != 0)
				country->SetupAtGameStart();
		}
		state->MonthlyUpdate(false);
	}
	state->StartAI();
}
