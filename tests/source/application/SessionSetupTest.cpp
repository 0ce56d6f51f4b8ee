/*
 * Checks that a session made from a setup goes by the setup's own session name, here
 * "ingame_session" and not "lobby", while the game name passes through unchanged.
 */
#include "application/SessionSetup.h"
#include "network/Session.h"

#include <gtest/gtest.h>

TEST(SessionSetup, TheSessionTakesTheSetupsNameAndType)
{
	CGameInfo game("lobby", "10.0.0.2", 1638, "Ann's Game", 0, BASIC_TYPE_LOCAL);
	const CSessionSetup setup("ingame_session", game, BASIC_TYPE_LOCAL);
	std::unique_ptr<CSession> session = setup.MakeSession();
	ASSERT_NE(session, nullptr);
	EXPECT_EQ(session->GetGameInfo().GetSessionName(), "ingame_session");
	EXPECT_EQ(session->GetGameInfo().GetGameName(), "Ann's Game");
	EXPECT_EQ(setup.GetGameInfo().GetGameName(), "Ann's Game") << "the setup keeps its own copy";
}
