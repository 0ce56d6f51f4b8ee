#include "application/EngineApplication.h"
#include "application/GameApplication.h"
#include "application/Idler.h"

#include "core/Clock.h"
#include "core/NullSystemInterface.h"
#include "core/SynchedRandom.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerInfo.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/SystemSettings.h"

#include "HandClock.h"
#include "MountedFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
	// A command that notes whether it ran inside the session's execution.
	class CFlagProbe : public CCommand
	{
	public:
		CFlagProbe() : CCommand(KEYWORD_STARTGAME) {}
		void Execute() override { OutsideDuringExecution().push_back(IsOutsideExecution()); }
		bool ShouldStoreForSynch() const override { return false; }
		CCommand* Clone(std::string) const override { return new CFlagProbe(*this); }
		bool IsValid() const override { return true; }
		static std::vector<bool>& OutsideDuringExecution()
		{
			static std::vector<bool> seen;
			return seen;
		}
	};

	// A program with a local session whose commands run on the idler's game.
	struct SLocalGame
	{
		explicit SLocalGame(CIdler& idler)
		{
			made = application.CreateMainWindow();
			application.SetSession(std::make_unique<CSession>(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
			CGameState::GetInstance()->SetIdler(&idler);
		}

		const CTempDir program;
		const CMountedFolder folder{program.Path()};
		CEngineApplication application{GetSystemInterface(), "Talvora"};
		bool made = false;
	};

	class IdlerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			SetSystemInterface(new CHandClockSystem);
			CHandClock::Seconds() = 100.0;
			SetSystemSettings(new CSystemSettings);
			CommandRegistryDeleteAll();
			RegisterGameCommands();
		}
		void TearDown() override
		{
			CGameState::DestroyInstance();
			CommandRegistryDeleteAll();
			SetSystemSettings(nullptr);
			DestroySystemInterface();
		}

		// A request run on this machine as a pause command runs it.
		void Ask(bool pause, const std::string& player)
		{
			m_Idler.OnMultiplayerPause(SPauseRequest{.playerName = player, .pause = pause});
		}

		// The local player's pause control: it asks for the state opposite to the one it shows.
		void PressPause() { m_Idler.RequestMultiplayerPause(!m_Idler.IsPaused(), SPauseRequest::CAUSE_PLAYER, std::string()); }

		CIdler m_Idler;
	};
}

TEST_F(IdlerTest, OnlyThePausingPlayerMayLiftAPauseDuringItsHold)
{
	m_Idler.SetMultiplayer(true);
	EXPECT_TRUE(m_Idler.MayLiftPause("Bo")) << "a running game";
	Ask(true, "Anna");
	EXPECT_TRUE(m_Idler.IsPaused());
	EXPECT_EQ(m_Idler.GetPausingPlayer(), "Anna");
	EXPECT_EQ(m_Idler.GetPauseCountdown(), CIdler::PAUSE_HOLD_SECONDS);

	CHandClock::Seconds() += 10.5;
	EXPECT_EQ(m_Idler.GetPauseCountdown(), 20);
	EXPECT_FALSE(m_Idler.MayLiftPause("Bo")) << "another player during the hold";
	EXPECT_TRUE(m_Idler.MayLiftPause("Anna")) << "the pausing player during the hold";
	Ask(true, "Bo");
	EXPECT_EQ(m_Idler.GetPausingPlayer(), "Anna") << "a pause of a paused game changes nothing";
	Ask(false, "Anna");
	EXPECT_FALSE(m_Idler.IsPaused()) << "the pausing player at any time";
	EXPECT_EQ(m_Idler.GetPauseCountdown(), 20) << "the countdown keeps its value when the pause ends";
	Ask(false, "Anna");
	EXPECT_FALSE(m_Idler.IsPaused()) << "a lift of a running game changes nothing";

	Ask(true, "Anna");
	CHandClock::Seconds() += 31.0;
	EXPECT_EQ(m_Idler.GetPauseCountdown(), 0);
	EXPECT_TRUE(m_Idler.MayLiftPause("Bo")) << "anybody after the hold";
}

// The host judges its own player's lift as it judges every other machine's: during another player's hold it posts
// none, after the hold it does.
TEST_F(IdlerTest, TheHostPostsNoLiftItsHoldRefuses)
{
	SLocalGame game(m_Idler);
	ASSERT_TRUE(game.made);
	CGameState* state = CGameState::GetInstance();
	state->AddPlayer(CPlayerInfo("Anna", 1));
	state->AddPlayer(CPlayerInfo("Bo", 2));
	m_Idler.SetMultiplayer(true);
	Ask(true, "Bo");
	CHandClock::Seconds() += 29.5;
	PressPause();
	game.application.UpdateSessions();
	EXPECT_TRUE(m_Idler.IsPaused()) << "in Bo's hold";
	CHandClock::Seconds() += 1.0;
	PressPause();
	game.application.UpdateSessions();
	EXPECT_FALSE(m_Idler.IsPaused()) << "after the hold";
}

// The pause of a machine that lost its host: no request of any player lifts it, before or after the hold, and a
// paused game's pause is made forced.
TEST_F(IdlerTest, AForcedPauseIgnoresEveryRequest)
{
	m_Idler.SetMultiplayer(true);
	m_Idler.ForcePause();
	EXPECT_TRUE(m_Idler.IsPaused());
	EXPECT_TRUE(m_Idler.IsForcedPause());
	Ask(false, "Anna");
	CHandClock::Seconds() += 60.0;
	Ask(false, "Anna");
	Ask(true, "Bo");
	Ask(false, "Bo");
	EXPECT_TRUE(m_Idler.IsPaused());
	EXPECT_TRUE(m_Idler.IsForcedPause());
}

// Two players who both see the game paused both press to go on, their requests running in one tick in either order:
// the game goes on, and nobody's request pauses it again.
TEST_F(IdlerTest, TwoPlayersLiftingAPauseInOneTickLetTheGameGoOn)
{
	SLocalGame game(m_Idler);
	ASSERT_TRUE(game.made);
	CEngineApplication& application = game.application;
	CGameState* state = CGameState::GetInstance();
	const CPlayerInfo anna("Anna", 1);
	const CPlayerInfo bo("Bo", 2);
	state->AddPlayer(anna);
	state->AddPlayer(bo);
	m_Idler.SetMultiplayer(true);
	const struct
	{
		const char* name;
		const CPlayerInfo* first;
		const CPlayerInfo* second;
		double after;
	} cases[] = {
		{"the pausing player first, in the hold", &anna, &bo, 0.0},
		{"the other player first, in the hold", &bo, &anna, 0.0},
		{"the pausing player first, after the hold", &anna, &bo, 31.0},
		{"the other player first, after the hold", &bo, &anna, 31.0},
	};
	for (const auto& c : cases)
	{
		application.GetSession()->PostCommand(new CPauseGameCommand(anna, true));
		application.UpdateSessions();
		ASSERT_TRUE(m_Idler.IsPaused()) << c.name;
		CHandClock::Seconds() += c.after;
		application.GetSession()->PostCommand(new CPauseGameCommand(*c.first, false));
		application.GetSession()->PostCommand(new CPauseGameCommand(*c.second, false));
		application.UpdateSessions();
		EXPECT_FALSE(m_Idler.IsPaused()) << c.name;
		if (m_Idler.IsPaused())
			Ask(false, "Anna");
	}
}

TEST_F(IdlerTest, TheStatePostsThroughTheApplicationsSessionOnlyInMultiplayer)
{
	const CTempDir program;
	const CMountedFolder folder(program.Path());
	CEngineApplication application(GetSystemInterface(), "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	EXPECT_EQ(m_Idler.GetSession(), nullptr);
	application.SetSession(std::make_unique<CSession>(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
	ASSERT_EQ(m_Idler.GetSession(), application.GetSession());

	CGameState* state = CGameState::GetInstance();
	state->SetIdler(&m_Idler);
	state->AddPlayer(CPlayerInfo("Anna", 1));
	state->SetSpeed(2);
	PressPause();
	m_Idler.DecreaseGameSpeed();
	application.UpdateSessions();
	EXPECT_FALSE(m_Idler.IsPaused()) << "a single-player game asks nobody";
	EXPECT_EQ(state->GetSpeed(), 2);

	m_Idler.SetMultiplayer(true);
	PressPause();
	m_Idler.DecreaseGameSpeed();
	application.UpdateSessions();
	EXPECT_TRUE(m_Idler.IsPaused());
	EXPECT_EQ(m_Idler.GetPausingPlayer(), "Anna");
	EXPECT_EQ(state->GetSpeed(), 1);
}

// The lag control's pause (and any other asked for by the program) only pauses; the player's pause control pauses a game
// it sees running, keeping a pause that ran first, and lifts a pause it sees. "lag" and "player" post, "run" runs what
// was posted on every machine, as the session does at the next frame.
TEST_F(IdlerTest, APauseForLagOnlyPausesAndThePlayersControlDoesWhatItShows)
{
	SLocalGame game(m_Idler);
	ASSERT_TRUE(game.made);
	CEngineApplication& application = game.application;
	CGameState* state = CGameState::GetInstance();
	state->AddPlayer(CPlayerInfo("Anna", 1));
	m_Idler.SetMultiplayer(true);
	const struct
	{
		const char* name;
		std::vector<std::string> steps;
		bool paused;
	} cases[] = {
		{"a lag pause pauses", {"lag", "run"}, true},
		{"a lag pause while paused leaves the game paused", {"player", "run", "lag", "run"}, true},
		{"lag pauses on two days", {"lag", "run", "lag", "run"}, true},
		{"the player's pause just after a lag pause keeps it", {"lag", "player", "run"}, true},
		{"the player's pause just before a lag pause keeps it", {"player", "lag", "run"}, true},
		{"the player lifts a lag pause", {"lag", "run", "player", "run"}, false},
		{"the player pauses and goes on", {"player", "run", "player", "run"}, false},
	};
	for (const auto& c : cases)
	{
		if (m_Idler.IsPaused())
		{
			PressPause();
			application.UpdateSessions();
		}
		ASSERT_FALSE(m_Idler.IsPaused()) << c.name;
		for (const std::string& step : c.steps)
		{
			if (step == "lag")
				m_Idler.RequestMultiplayerPause(true, SPauseRequest::CAUSE_LAG, "Bo");
			else if (step == "player")
				PressPause();
			else
				application.UpdateSessions();
		}
		EXPECT_EQ(m_Idler.IsPaused(), c.paused) << c.name;
	}
}

TEST_F(IdlerTest, CommandsRunWithTheOutsideExecutionFlagLowered)
{
	CFlagProbe::OutsideDuringExecution().clear();
	CEngineApplication application(GetSystemInterface(), "Talvora");
	application.SetSession(std::make_unique<CSession>(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
	RegisterCommandPrototype(new CFlagProbe);
	application.GetSession()->PostCommand(new CFlagProbe);
	SetOutsideExecution(true);
	application.UpdateSessions();
	EXPECT_EQ(CFlagProbe::OutsideDuringExecution(), std::vector<bool>{false});
	EXPECT_TRUE(IsOutsideExecution()) << "raised again after the session's work";
	SetOutsideExecution(false);
}

// The lobby's session does its work after the game's, with the flag raised again; a logout lets it go and empties
// the login.
TEST_F(IdlerTest, TheLobbySessionRunsAfterTheGamesUntilTheLogout)
{
	CFlagProbe::OutsideDuringExecution().clear();
	CGameApplication application(GetSystemInterface());
	CSession lobby(CGameInfo("lobby", "", 0, "lobby", 0, BASIC_TYPE_LOCAL));
	application.SetLobbySession(&lobby);
	application.SetLobbyUserName("Probe");
	application.SetLobbyPassword("first secret");
	application.SetLobbyPassword("second");
	EXPECT_EQ(application.GetLobbyPassword(), "second");
	RegisterCommandPrototype(new CFlagProbe);
	lobby.PostCommand(new CFlagProbe);
	SetOutsideExecution(true);
	application.UpdateSessions();
	EXPECT_EQ(CFlagProbe::OutsideDuringExecution(), (std::vector<bool>{true}));

	application.ForgetLobbyLogin();
	EXPECT_EQ(application.GetLobbySession(), nullptr);
	EXPECT_EQ(application.GetLobbyUserName(), "");
	EXPECT_EQ(application.GetLobbyPassword(), "");
	lobby.PostCommand(new CFlagProbe);
	application.UpdateSessions();
	EXPECT_EQ(CFlagProbe::OutsideDuringExecution().size(), 1u) << "the lobby's session is no longer the application's";
	SetOutsideExecution(false);
}
