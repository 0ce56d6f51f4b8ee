// A war the sample world's history leaves running at a start date goes on being fought: the daily pass does not end
// it as a war without action for years.
#include "SampleGameTest.h"

#include "application/GameDatabases.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"

namespace
{
using HistoryWarStart = CSampleGameTest;
}

TEST_F(HistoryWarStart, TheStraitsWarOutlivesTheFirstDailyPass)
{
	CGameState& state = *CGameState::GetInstance();
	const CDate start = CDate::FromString("1805.3.4");
	state.SetDate(start);
	ReloadHistory(false, false);
	CHistoryDatabase::GetInstance()->AttachToGame(start);
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	EXPECT_EQ(state.GetActiveWars().front()->GetActionDate(), start);
	state.UpdateWars();
	EXPECT_EQ(state.GetActiveWars().size(), 1U);
}
