// The in-game lobby of a multiplayer game on a recording device, hosted on a local session: arrivals, the start
// button, kicks, lost players, who may announce an arrival, what the lobby leaves behind when it goes, and a host
// whose port another program holds.

#include "DialogWorldFixture.h"
#include "GamePortShift.h"
#include "HandClock.h"

#include "chat/ChatBuffer.h"
#include "chat/StandardChatLine.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/InGameLobby.h"
#include "dialogs/InGameLobbyEntry.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/ViewContext.h"
#include "gamestate/PlayerConnectedCommand.h"
#include "gamestate/PlayerInfo.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/TextBox.h"
#include "network/GameInfo.h"
#include "network/GamePorts.h"
#include "network/Session.h"
#include "rules/Localise.h"

#include <memory>

namespace
{
// The running game's state as the lobby meets it: it takes over the lobby's session.
class CLobbyTestIdler : public CIdler
{
public:
	CSession* GetSession() const override { return m_Session.get(); }
	std::unique_ptr<CSession> m_Session;
	int m_EndRequests = 0;
};

class InGameLobbyTest : public CDialogWorldFixture
{
protected:
	void SetUp() override { SetUpLobby(false); }
	void SetUpLobby(bool pixels)
	{
		m_InterfaceFiles.push_back("multiplayer.gui");
		m_InterfaceFiles.push_back("infodialog.gui");
		SetUpDialogs(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		CGameState::GetInstance()->SetIdler(&m_State);
		m_Chat = std::make_unique<CChatBuffer>("ingame", CChatBuffer::GAME_BUFFER_ID);
	}
	void TearDown() override
	{
		m_Lobby.reset();
		m_State.m_Session.reset();
		m_Chat.reset();
		CGameState::GetInstance()->SetIdler(nullptr);
		CDialogWorldFixture::TearDown();
	}

	// The game's players: Anna (FRA) plays on this machine, Bert (GBR) on machine 2.
	void SeatPlayers()
	{
		CGameState* state = CGameState::GetInstance();
		state->ClearPlayers();
		for (auto [name, machine, tag] : {std::tuple{"Anna", 1, "FRA"}, std::tuple{"Bert", 2, "GBR"}})
		{
			state->AddPlayer(CPlayerInfo(name, machine));
			state->FindPlayerByName(name)->SetTag(Tag(tag));
		}
	}

	// A lobby hosted on a session of this machine alone.
	void OpenLobby()
	{
		m_Record = CGameInfo("LobbySession", "localhost", 1638, "game", 0, 6, BASIC_TYPE_LOCAL, 1);
		m_Lobby = std::make_unique<CInGameLobby>(*m_Context, *m_Chat, "Anna", m_Record,
			CInGameLobby::SOwner{
				.setSession = [this](std::unique_ptr<CSession> session) { m_State.m_Session = std::move(session); },
				.endGame = [this] { ++m_State.m_EndRequests; },
			});
		m_Lobby->Show();
	}

	// The session's frame: what was posted runs.
	void RunPosted() { m_State.m_Session->Update(); }

	bool HasLine(const char* key) const
	{
		const std::vector<std::string> texts = m_Lobby->GetChatTexts();
		return std::find(texts.begin(), texts.end(), Localise(key)) != texts.end();
	}
	CGuiButton* StartButton() const { return dynamic_cast<CGuiButton*>(m_Lobby->GetWindow().GetWindow()->FindChild("start_button")); }

	CLobbyTestIdler m_State;
	std::unique_ptr<CChatBuffer> m_Chat;
	CGameInfo m_Record;
	std::unique_ptr<CInGameLobby> m_Lobby;
};
}

TEST_F(InGameLobbyTest, AHostAloneIsToldAllPlayersAreHereAndMayStartAtTheNextFrame)
{
	CGameState* state = CGameState::GetInstance();
	state->ClearPlayers();
	state->AddPlayer(CPlayerInfo("Anna", 1));
	OpenLobby();
	ASSERT_NE(m_State.m_Session, nullptr) << "the host hands its session over at once";
	EXPECT_EQ(m_Record.GetSessionName(), "ingame_session");
	EXPECT_EQ(m_Lobby->GetChatTexts(), (std::vector<std::string>{Localise("WAITING_FOR_PLAYERS")}));
	m_Lobby->Update();
	EXPECT_EQ(StartButton()->GetButtonState(), CInGameLobby::START_DISABLED);
	RunPosted();
	EXPECT_TRUE(m_Lobby->GetAwaitedNames().empty());
	EXPECT_TRUE(HasLine("ALL_PLAYERS_HERE"));
	m_Lobby->Update();
	EXPECT_EQ(StartButton()->GetButtonState(), CInGameLobby::START_ENABLED);
	EXPECT_EQ(m_Lobby->GetRows().front()->GetShield()->GetFrame(), CInGameLobbyEntry::ARRIVED_FRAME);
}

TEST_F(InGameLobbyTest, AKickRemovesThePlayerAndHandsItsCountryToTheComputer)
{
	SeatPlayers();
	OpenLobby();
	RunPosted();
	ASSERT_EQ(m_Lobby->GetRows().size(), 2u);
	EXPECT_FALSE(m_Lobby->GetRows()[0]->GetKickButton()->IsShown()) << "the host does not kick itself";
	EXPECT_TRUE(m_Lobby->GetRows()[1]->GetKickButton()->IsShown());
	EXPECT_EQ(m_Lobby->GetAwaitedNames(), (std::vector<std::string>{"Bert"}));

	m_Lobby->OnKickClicked(m_Lobby->GetRows()[1]->GetKickButton());
	EXPECT_EQ(m_Lobby->GetRows().size(), 1u);
	EXPECT_TRUE(HasLine("ALL_PLAYERS_HERE"));
	RunPosted();
	EXPECT_EQ(CGameState::GetInstance()->FindPlayerByName("Bert"), nullptr);
	EXPECT_TRUE(CGameState::GetInstance()->IsAIControlled(Tag("GBR").GetIndex()));
}

TEST_F(InGameLobbyTest, ALostPeerIsWrittenAsLostAwaitedAgainAndGivenToTheComputer)
{
	SeatPlayers();
	OpenLobby();
	m_State.m_Session->PostCommand(new CPlayerConnectedCommand("Bert", 2, true, m_Lobby.get()));
	RunPosted();
	ASSERT_TRUE(m_Lobby->GetAwaitedNames().empty());
	m_State.m_Session->AddMachine(2);
	m_State.m_Session->RemoveMachine(2);
	m_State.m_Session->NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	EXPECT_TRUE(HasLine("LOST_PLAYER"));
	RunPosted();
	EXPECT_EQ(m_Lobby->GetAwaitedNames(), (std::vector<std::string>{"Bert"}));
	EXPECT_EQ(m_Lobby->GetRows()[1]->GetShield()->GetFrame(), CInGameLobbyEntry::AWAITED_FRAME);
	EXPECT_TRUE(CGameState::GetInstance()->IsAIControlled(Tag("GBR").GetIndex()));
}

TEST_F(InGameLobbyTest, OnlyTheHostOrAnAwaitedPlayersOwnMachineAnnouncesAnArrival)
{
	SeatPlayers();
	OpenLobby();
	struct
	{
		const char* what;
		const char* name;
		int32_t machine;
		bool connected;
		int32_t sender;
		bool allowed;
	} cases[] = {
		{"an awaited player's own machine", "Bert", 2, true, 2, true},
		{"another machine for it", "Bert", 2, true, 3, false},
		{"a name not in the game", "Zed", 2, true, 2, false},
		{"a client announcing a departure", "Bert", 2, false, 2, false},
		{"the host", "Bert", 2, true, 1, true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CPlayerConnectedCommand(c.name, c.machine, c.connected, m_Lobby.get()).IsAllowedFrom(c.sender), c.allowed) << c.what;
	m_Lobby->PlayerArrived("Bert", 2);
	EXPECT_FALSE(CPlayerConnectedCommand("Bert", 2, true, m_Lobby.get()).IsAllowedFrom(2)) << "a player already here";
}

TEST_F(InGameLobbyTest, ChatLinesShowWhileTheLobbyIsOpenAndItsListenersGoWithIt)
{
	SeatPlayers();
	OpenLobby();
	m_Chat->AddLine(CStandardChatLine("hello", "Bert"));
	EXPECT_EQ(m_Lobby->GetChatTexts().back(), CStandardChatLine("hello", "Bert").GetText());
	m_Lobby->OnBackClicked();
	EXPECT_EQ(m_State.m_EndRequests, 1);
	m_Lobby.reset();
	// Neither the session nor the chat reaches the deleted lobby.
	m_State.m_Session->AddMachine(2);
	m_State.m_Session->RemoveMachine(2);
	m_State.m_Session->NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	m_Chat->AddLine(CStandardChatLine("still here?", "Bert"));
	EXPECT_EQ(m_State.m_Session->TakeDroppedMachines(), (std::vector<int32_t>{2}));
}

class InGameLobbyPixelTest : public InGameLobbyTest
{
protected:
	void SetUp() override { SetUpLobby(true); }
};

// The host's lobby with one guest not yet arrived and a few chat lines, one too long for a row.
TEST_F(InGameLobbyPixelTest, TheHostsLobbyWaitingForAGuest)
{
	SeatPlayers();
	OpenLobby();
	RunPosted();
	m_Chat->AddLine(CStandardChatLine("Good evening, is everybody ready to begin the campaign of the year?", "Anna"));
	m_Lobby->GetWindow().SetPosition(SPoint{16, 17});
	m_Lobby->Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/ingame_lobby.png"));
}

// The host's start lets go of the session; the frames until the start closes the lobby, however long they take, look
// for no host.
TEST_F(InGameLobbyTest, AStartedHostLooksForNoHostWhileTheStartIsUnderWay)
{
	SetSystemInterface(new CHandClockSystem);
	CHandClock::Seconds() = 0.0;
	CGameState* state = CGameState::GetInstance();
	state->ClearPlayers();
	state->AddPlayer(CPlayerInfo("Anna", 1));
	OpenLobby();
	RunPosted();
	m_Lobby->Update();
	m_Lobby->OnStartClicked();
	CHandClock::Seconds() = 2 * CInGameLobby::WAIT_SECONDS;
	m_Lobby->Update();
	EXPECT_FALSE(HasLine("LOOKING_FOR_HOST"));
	SetSystemInterface(new CNullSystemInterface);
}

// The start command closes the lobby between two of its frames: the next frame hides its window.
TEST_F(InGameLobbyTest, TheGamesStartHidesTheLobbyWindow)
{
	CGameState* state = CGameState::GetInstance();
	state->ClearPlayers();
	state->AddPlayer(CPlayerInfo("Anna", 1));
	CInGameDialogs dialogs(*m_Context);
	m_Record = CGameInfo("LobbySession", "localhost", 1638, "game", 0, 6, BASIC_TYPE_LOCAL, 1);
	ASSERT_TRUE(dialogs.OpenInGameLobby(CInGameViews::SLobbyStart{.playerName = "Anna", .record = &m_Record,
		.setSession = [this](std::unique_ptr<CSession> session) { m_State.m_Session = std::move(session); }}));
	EXPECT_TRUE(dialogs.UpdateInGameLobby());
	dialogs.CloseInGameLobby();
	EXPECT_FALSE(dialogs.UpdateInGameLobby());
	EXPECT_FALSE(dialogs.GetInGameLobby()->GetWindow().GetWindow()->IsShown());
}

// The in-game lobby's host needs the running game's session port of the game's ports: while another program holds it,
// the player is told so in a notice, no lobby opens and no session reaches the running game; while another program
// holds one of the other ports, the lobby opens.
TEST_F(InGameLobbyTest, AHostWhosePortAnotherProgramHoldsIsToldSoAndNoLobbyOpens)
{
	// Apart from the ports on which other tests host their games.
	const CGamePortShift shift;
	CGameState::GetInstance()->ClearPlayers();
	CGameState::GetInstance()->AddPlayer(CPlayerInfo("Anna", 1));
	for (const SGamePort& port : GAME_PORTS)
	{
		SCOPED_TRACE(port.name);
		const bool needed = port.port == INGAME_SESSION_PORT;
		const int held = HoldGamePort(port);
		ASSERT_GE(held, 0) << "another program holds the port already";
		const std::size_t notices = m_Context->GetPopups().size();
		auto dialogs = std::make_unique<CInGameDialogs>(*m_Context);
		m_Record = CGameInfo("LobbySession", "localhost", GetSetupSessionPort(), "game", 0, 6, BASIC_TYPE_HOST, 1);
		const bool opened = dialogs->OpenInGameLobby(CInGameViews::SLobbyStart{.playerName = "Anna", .record = &m_Record,
			.setSession = [this](std::unique_ptr<CSession> session) { m_State.m_Session = std::move(session); }});
		close(held);
		EXPECT_EQ(opened, !needed);
		EXPECT_EQ(dialogs->GetInGameLobby() == nullptr, needed);
		EXPECT_EQ(m_State.m_Session == nullptr, needed);
		ASSERT_EQ(m_Context->GetPopups().size(), notices + (needed ? 1 : 0));
		if (needed)
		{
			const auto* notice = dynamic_cast<const CInfoDialog*>(m_Context->GetPopups().back().get());
			ASSERT_NE(notice, nullptr);
			ASSERT_NE(notice->GetWindow(), nullptr);
			const auto* title = dynamic_cast<const CTextBox*>(notice->GetWindow()->FindChild("Title"));
			ASSERT_NE(title, nullptr);
			EXPECT_EQ(title->GetText(), Localise("HOST_PORT_TAKEN"));
		}
		// The lobby goes before the session it listens to.
		dialogs.reset();
		m_State.m_Session.reset();
	}
}
