// The lobby client's login and session: the offline preview, the login results, the wait for a server that
// does not answer, the keep-alive, reopening and leaving, the two roads of a lost connection, and an announced game
// whose port another program holds.

#include "HeldPort.h"
#include "LobbyClientFixture.h"

#include "metaserver/MetaserverIds.h"
#include "lobbyclient/HostGameHandler.h"
#include "lobbyclient/LobbyDeviceKeys.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/RemoveGameCommand.h"
#include "frontend/NetworkRole.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpSocket.h"
#include "rules/Localise.h"

#include <filesystem>

namespace
{
// Drives the lobby screen in one process by typed logins, direct calls to its handlers and frames
// whose seconds the test chooses, so no test needs a lobby server. A login gives the screen a
// session and handlers; the tests then feed in a result, an event or more time and read the
// outcome from the windows, the pointer, the settings and the application. Commands to the lobby
// are watched by counting: CountExecuted has to come before the action, and where a command is
// still queued UpdateLobby has to run before the count is read.
class MetaserverScreenTest : public CLobbyClientFixture
{
protected:
	void SetUp() override { StartLobby(false); }
	int Cursor() const { return m_Application->GetMouse()->GetCursor(); }
};
}

TEST_F(MetaserverScreenTest, OpensOnTheLoginWindowWithTheLastPlayersName)
{
	// The name is stored first and the panel then left and entered again, because the edit box is
	// expected to take the last player's name when the lobby opens.
	CSettings::GetInstance()->SetLastPlayer("anna");
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_LOGIN));
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_MAIN));
	EXPECT_EQ(GetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginNameEditbox"), "anna");
	EXPECT_EQ(ResultText(), "");
}

TEST_F(MetaserverScreenTest, TheOfflinePreviewOpensNoSocketAndEndsAsLumo)
{
	// The blanks are there on purpose: both fields have to come down to "lumo" to be recognised as
	// the preview login, and the trimmed name is also what the settings keep. The screen's user
	// name is a separate value, "LUMO".
	TypeLogin("  lumo ", "lumo  ");
	CSession* session = m_Screen->GetLobbySession();
	ASSERT_NE(session, nullptr);
	EXPECT_EQ(session->GetSessionName(), "MetaDummy");
	EXPECT_EQ(session->GetGameInfo().GetBasicType(), BASIC_TYPE_LOCAL) << "no socket";
	EXPECT_EQ(m_Application->GetLobbySession(), session);
	EXPECT_TRUE(m_Screen->IsOffline());
	EXPECT_EQ(m_Screen->GetUserName(), "LUMO");
	EXPECT_EQ(CSettings::GetInstance()->GetLastPlayer(), "lumo") << "trimmed";
	EXPECT_EQ(ResultText(), Localise("Login Successfull"));
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_MAIN));
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_LOGIN));
	EXPECT_EQ(Cursor(), CMetaserverScreen::NORMAL_CURSOR);
	EXPECT_TRUE(m_Application->GetLobbyUserName().empty()) << "the offline login gives the application no credentials";
	ASSERT_NE(m_Screen->GetHostGameHandler(), nullptr);
	EXPECT_TRUE(m_Screen->GetHostGameHandler()->IsOffline());

	// No keep-alive, however long the lobby stays open, and no logout.
	CountExecuted<CKeepAliveCommand>();
	CountExecuted<CLogoutCommand>();
	// Each frame is longer than the ten seconds after which a real login sends a keep-alive, so
	// such a login would have sent three in these 33 seconds. UpdateLobby gives a command sent in
	// the frame its chance to run and be counted.
	for (int frame = 0; frame < 3; ++frame)
	{
		Frame(11.0);
		UpdateLobby();
	}
	m_Screen->Leave();
	EXPECT_EQ(Executed<CKeepAliveCommand>(), 0);
	EXPECT_EQ(Executed<CLogoutCommand>(), 0);
}

TEST_F(MetaserverScreenTest, ANameOrPasswordThatDiffersOnlyInCaseIsAnOrdinaryLogin)
{
	// Each pair changes the case of one field only, so the preview needs an exact match of both.
	// The second round logs in while the first is still connecting, and the new login has to take
	// over just the same.
	for (const auto& [name, password] : {std::pair{"Lumo", "lumo"}, std::pair{"lumo", "LUMO"}})
	{
		TypeLogin(name, password);
		ASSERT_NE(m_Screen->GetLobbySession(), nullptr) << name;
		EXPECT_EQ(m_Screen->GetLobbySession()->GetSessionName(), "METASERVER_CLIENTSESSION") << name;
		EXPECT_TRUE(m_Screen->IsConnecting()) << name;
		EXPECT_FALSE(m_Screen->IsOffline()) << name;
		EXPECT_EQ(Cursor(), CMetaserverScreen::BUSY_CURSOR);
	}
}

TEST_F(MetaserverScreenTest, NoServerFailsAfterFiveSecondsWhileTheScreenKeepsDrawing)
{
	// An address of the documentation range: no lobby server of another test can answer there.
	ReadServerAddress("192.0.2.1");
	TypeLogin("anna", "s3cret");
	// The time is what Frame is given, not real waiting: after four frames of one second the
	// screen still connects, and the fifth brings it to the limit. The empty result text shows
	// that nothing is reported early.
	for (int second = 1; second < 5; ++second)
	{
		Frame(1.0);
		ASSERT_TRUE(m_Screen->IsConnecting()) << second;
		EXPECT_EQ(ResultText(), "") << second;
	}
	Frame(1.0);
	EXPECT_FALSE(m_Screen->IsConnecting());
	EXPECT_EQ(ResultText(), Localise("MS_CONNECTION_FAILED"));
	// Both pointers are checked because the screen and the application each refer to the session;
	// one left behind would point to a connection that was given up.
	EXPECT_EQ(m_Screen->GetLobbySession(), nullptr);
	EXPECT_EQ(m_Application->GetLobbySession(), nullptr);
	EXPECT_EQ(Cursor(), CMetaserverScreen::NORMAL_CURSOR);
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_LOGIN));
}

TEST_F(MetaserverScreenTest, EachLoginResultShowsItsTextAndOthersOnlyResetThePointer)
{
	// The offline login is only a way to a session and a login handler, so that the answers can be
	// handed to the handler without a server.
	LogInOffline();
	struct
	{
		int result;
		const char* text;
	} cases[] = {{2, "Bad password!"}, {3, "Bad username!"}, {5, "You have been banned!"}, {6, "User allready logged in."},
		{0, "MS_LOGIN_FAILED"}};
	for (const auto& c : cases)
	{
		// The second argument is the user's number, which only the accepted login below fills, and
		// the fourth is the wait in seconds, which matters for the slowed login.
		m_Screen->GetLoginHandler()->OnLoginResponse(c.result, 0, 0, 0);
		EXPECT_EQ(ResultText(), Localise(c.text)) << c.result;
		EXPECT_TRUE(m_Screen->IsOffline()) << "nothing else changes: " << c.result;
	}
	// Refused by the slow-down: the wait the server named.
	for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
			 {32, "Too many failed logins, try again in 32 seconds."}, {1, "Too many failed logins, try again in a second."}})
	{
		// One second has a wording of its own, "in a second", while 32 is put into the sentence as
		// a number.
		m_Screen->GetLoginHandler()->OnLoginResponse(LOGIN_RESULT_SLOWED, 0, 0, seconds);
		EXPECT_EQ(ResultText(), text) << seconds;
		EXPECT_TRUE(m_Screen->IsOffline());
	}
	// Refused because too many logins wait for the account: no failed login of his.
	m_Screen->GetLoginHandler()->OnLoginResponse(LOGIN_RESULT_CROWDED, 0, 0, 0);
	EXPECT_EQ(ResultText(), "Too many logins wait for this account, try again.");
	// Prepares the check of a result without a text of its own: a known refusal is put on the
	// screen and the pointer made busy, so that after result 9 the old text must still stand while
	// the pointer is back to normal.
	m_Screen->GetLoginHandler()->OnLoginResponse(LOGIN_RESULT_SLOWED, 0, 0, 1);
	m_Application->GetMouse()->SetCursor(CMetaserverScreen::BUSY_CURSOR);
	m_Screen->GetLoginHandler()->OnLoginResponse(9, 0, 0, 0);
	EXPECT_EQ(ResultText(), "Too many failed logins, try again in a second.");
	EXPECT_EQ(Cursor(), CMetaserverScreen::NORMAL_CURSOR);
	// The refused login's connection is closed at the next frame, and the refusal stays.
	ASSERT_NE(m_Screen->GetLobbySession(), nullptr);
	Frame();
	EXPECT_EQ(m_Screen->GetLobbySession(), nullptr);
	EXPECT_EQ(ResultText(), "Too many failed logins, try again in a second.");

	LogInOffline();
	// An accepted answer turns the offline visit into a real login: the name becomes "lumo" as
	// typed instead of "LUMO", the handler keeps user number 9, and the application now gets the
	// name that the offline login withheld.
	m_Screen->GetLoginHandler()->OnLoginResponse(LOGIN_RESULT_OK, 9, 0, 0);
	EXPECT_EQ(ResultText(), Localise("Login Successfull"));
	EXPECT_FALSE(m_Screen->IsOffline());
	EXPECT_EQ(m_Screen->GetUserName(), "lumo");
	EXPECT_EQ(m_Application->GetLobbyUserName(), "lumo");
	EXPECT_EQ(m_Screen->GetLoginHandler()->GetUser().userId, 9u);
	EXPECT_FALSE(m_Screen->GetHostGameHandler()->IsOffline()) << "a real login after an offline visit";
}

TEST_F(MetaserverScreenTest, ADeviceKeyIsKeptInTheUserFolderForItsServerAndAccountTheNewestInPlaceOfTheOlder)
{
	LogInOffline();
	ASSERT_NE(m_Screen->GetLoginHandler(), nullptr);
	// The handler is given only the key; the server address and the account it is filed under come
	// from the current login.
	m_Screen->GetLoginHandler()->OnDeviceKey("old");
	m_Screen->GetLoginHandler()->OnDeviceKey("new");
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "lumo"), "new");
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "bert"), "");
	EXPECT_EQ(CLobbyDeviceKeys::Find("10.0.0.1", "lumo"), "") << "a key goes only to the server that handed it out";
	// The oldest keys go once the file holds its most.
	for (std::size_t i = 0; i < CLobbyDeviceKeys::MAX_KEPT; ++i)
		CLobbyDeviceKeys::Keep("10.0.0.1", "user" + std::to_string(i), "key" + std::to_string(i));
	// The loop adds MAX_KEPT keys to the one already there, one more than the file holds. Exactly
	// one has to go, the oldest, so lumo's key is lost while user0's, the next oldest, is still
	// found.
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "lumo"), "");
	EXPECT_EQ(CLobbyDeviceKeys::Find("10.0.0.1", "user0"), "key0");
}

// The key file is replaced whole or not at all: a new key whose file cannot be written whole leaves the keys kept.
TEST_F(MetaserverScreenTest, ADeviceKeyFileThatCannotBeWrittenWholeKeepsTheKeysThereWere)
{
	CLobbyDeviceKeys::Keep("127.0.0.1", "lumo", "old");
	const std::filesystem::path temporary = m_Data.GetHome().Path() / "Kestrun/Probe" / (std::string(CLobbyDeviceKeys::FILE_NAME) + ".tmp");
	// A folder stands where the temporary file would be written, so that file cannot be opened.
	// The folder inside it keeps it from being empty, so a plain remove does not clear it away
	// either.
	std::filesystem::create_directories(temporary / "inside");
	CLobbyDeviceKeys::Keep("127.0.0.1", "lumo", "new");
	// A second account tries the other case: the call before would replace a key, this one would
	// add one, and neither may change the file.
	CLobbyDeviceKeys::Keep("127.0.0.1", "bert", "other");
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "lumo"), "old");
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "bert"), "");
	std::filesystem::remove_all(temporary);
	// The same call as the one that failed now succeeds, so a failed write does not stop later
	// ones.
	CLobbyDeviceKeys::Keep("127.0.0.1", "lumo", "new");
	EXPECT_EQ(CLobbyDeviceKeys::Find("127.0.0.1", "lumo"), "new");
	EXPECT_FALSE(std::filesystem::exists(temporary)) << "no temporary file left";
}

TEST_F(MetaserverScreenTest, AKeepAliveGoesOutOnlyOnceMoreThanTenSecondsPassed)
{
	CountExecuted<CKeepAliveCommand>();
	// The clock is set before the login because the ten seconds count from there. With true the
	// login is treated as a real one, so keep-alives go out, which the plain offline login does
	// not send.
	CHandClock::Seconds() = 100.0;
	LogInOffline(true);
	// Takes an absolute time, runs one frame of the front end at it and lets the sent commands
	// run. It returns the running total, not the number sent in that frame.
	const auto frameAt = [this](double seconds) {
		CHandClock::Seconds() = seconds;
		m_Idler->Frame(true);
		UpdateLobby();
		return Executed<CKeepAliveCommand>();
	};
	EXPECT_EQ(frameAt(110.0), 0) << "exactly ten seconds";
	EXPECT_EQ(frameAt(110.01), 1);
	// The last one went out at 110.01, so 120.0 is only 9.99 seconds later and 120.02 is 10.01.
	// Counted from the login instead, 120.0 would look twenty seconds old.
	EXPECT_EQ(frameAt(120.0), 1) << "counted again from the last one";
	EXPECT_EQ(frameAt(120.02), 2);
	// A lobby game's players wait in the game-setup screen: the lobby keeps them logged in there too.
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
	EXPECT_EQ(frameAt(130.03), 3);
}

TEST_F(MetaserverScreenTest, ReopeningAfterALoginShowsTheLobbyAndLeavingGoesBackToTheMultiplayerMenu)
{
	LogInOffline(true);
	// Kept to compare the pointer after the panel was left and reopened: the same session object
	// means that switching panels neither closes nor renews the login.
	CSession* session = m_Screen->GetLobbySession();
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_MAIN));
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_MAIN));
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_LOGIN));
	EXPECT_EQ(m_Screen->GetLobbySession(), session) << "no new login";

	CountExecuted<CLogoutCommand>();
	m_Screen->Leave();
	// Read without UpdateLobby in between: the logout has to run within Leave itself, since the
	// session is gone when Leave returns.
	EXPECT_EQ(Executed<CLogoutCommand>(), 1);
	EXPECT_EQ(m_Screen->GetLobbySession(), nullptr);
	EXPECT_EQ(m_Application->GetLobbySession(), nullptr);
	EXPECT_TRUE(m_Application->GetLobbyUserName().empty());
	EXPECT_EQ(m_Screen->GetChannelHandler(), nullptr);
	EXPECT_EQ(m_Screen->GetGameListHandler(), nullptr);
	EXPECT_NE(m_Screen->GetLoginHandler(), nullptr) << "the login handler stays";
	// Counts through the windows by number, which relies on EWindow running from 0 without gaps up
	// to WINDOW_COUNT.
	for (int window = 0; window < CMetaserverScreen::WINDOW_COUNT; ++window)
		EXPECT_FALSE(IsShown(static_cast<CMetaserverScreen::EWindow>(window))) << window;
}

TEST_F(MetaserverScreenTest, TheServersNotConnectedAnswerAndALostServerBothShowTheLoginWindow)
{
	// An ordinary name, not the preview's, so that the login registers the connection handler
	// through which the server's answer arrives.
	TypeLogin("anna", "s3cret");
	CMetaserverHandler* handler = FindMetaserverHandler(CONNECTION_HANDLER_ID);
	ASSERT_NE(handler, nullptr);
	handler->OnConnectionLost();
	EXPECT_EQ(ResultText(), Localise("MS_CONNECTION_LOST"));
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_LOGIN));
	// The handler takes itself out of the registered ones during its own call, so a pointer to it
	// must not be used after OnConnectionLost.
	EXPECT_EQ(FindMetaserverHandler(CONNECTION_HANDLER_ID), nullptr);
	Frame();

	LogInOffline(true);
	ASSERT_NE(m_Screen->GetChannelHandler(), nullptr);
	// The login left its success text here; it is emptied so that the next check can tell whether
	// the first event wrote anything.
	SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", "");
	m_Screen->OnSessionEvent(SESSION_EVENT_SERVER_LOST);
	EXPECT_EQ(ResultText(), "") << "only the lost host counts";
	m_Screen->OnSessionEvent(SESSION_EVENT_HOST_LOST);
	EXPECT_EQ(ResultText(), Localise("MS_CONNECTION_LOST"));
	EXPECT_EQ(m_Screen->GetChannelHandler(), nullptr);
	EXPECT_EQ(m_Screen->GetGameListHandler(), nullptr);
	EXPECT_NE(m_Screen->GetLobbySession(), nullptr) << "the session stays until the next login or leave";
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_MAIN));
}

// A host needs the game's session port and the port its saved game goes out on: while another program holds either,
// hosting the announced game says so in the game-creation dialog, the game leaves the lobby's list, and no game
// session, host role, transfer server or game setup comes of it; with both free the setup opens, its saved game
// served on the shifted transfer port.
TEST_F(MetaserverScreenTest, HostingAnAnnouncedGameOnAPortAnotherProgramHoldsSaysSoAndOpensNoSetup)
{
	LogInOffline(true);
	const CLobbyGame announced(2, 0, GetSetupSessionPort(), "lumo's Game", "lumo", false, "", CDateTimeFields{});
	// One round for each port, with only that one held, so each of the two has to be enough to
	// stop the hosting.
	for (const SGamePort& c : GamePortsOf({SETUP_SESSION_PORT, LARGE_FILE_PORT}))
	{
		// Set again in each round, so that the role checked below is the result of this attempt
		// and not of an earlier one.
		SetNetworkRole(NETWORK_ROLE_SINGLE);
		const int held = HoldGamePort(c);
		ASSERT_GE(held, 0) << "another program holds the " << c.name;
		// Starts the count afresh; without this the second round would see two removals instead of
		// one.
		CountExecuted<CRemoveGameCommand>();
		m_Screen->HostAnnouncedGame(announced);
		// Released before the checks, because a failing ASSERT leaves the test at once and would
		// keep the port held for what follows.
		close(held);
		UpdateLobby();
		const auto& removed = CCountedLobbyCommand<CRemoveGameCommand>::Seen();
		ASSERT_EQ(removed.size(), 1u) << c.name << ": the game no one can join leaves the lobby's list";
		// The removal names the game by "lumo", not by its title "lumo's Game".
		EXPECT_EQ(removed.back()->GetGame(), "lumo") << c.name;
		EXPECT_EQ(m_Screen->GetLobbySession()->GetHostedGameRecord(), nullptr) << c.name;
		EXPECT_TRUE(m_Application->GetSession() == nullptr || !m_Application->GetSession()->IsHosting()) << c.name;
		EXPECT_EQ(GetLargeFileEndpoint().socket, nullptr) << c.name;
		EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_SINGLE) << c.name;
		EXPECT_NE(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP) << c.name;
		EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME)) << c.name;
		EXPECT_EQ(GetLobbyText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "CreateGameResultText"), Localise("HOST_PORT_TAKEN"))
			<< c.name;
		EXPECT_EQ(Cursor(), 0) << c.name;
	}
	// The same record is hosted again with both ports free, so the two refusals must have left
	// nothing behind that blocks a later attempt.
	m_Screen->HostAnnouncedGame(announced);
	EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP);
	ASSERT_NE(m_Application->GetSession(), nullptr);
	EXPECT_EQ(m_Application->GetSession()->GetPort(), GetSetupSessionPort()) << "the session port follows the shift";
	ASSERT_NE(GetLargeFileEndpoint().socket, nullptr);
	EXPECT_EQ(GetLargeFileEndpoint().socket->GetPort(), GetLargeFilePort()) << "the transfer port follows the shift";
	LeaveSetupForLobby();
	EXPECT_EQ(GetLargeFileEndpoint().socket, nullptr) << "the host who leaves the setup stops listening";
}

// A host who goes back from the game's setup to the lobby takes his listed game off the lobby's list.
TEST_F(MetaserverScreenTest, AHostLeavingTheSetupUnlistsHisGame)
{
	LogInOffline(true);
	SetNetworkRole(NETWORK_ROLE_SINGLE);
	// Counting starts before the hosting, so that a removal sent too early, while the setup opens,
	// would show in the check for zero.
	CountExecuted<CRemoveGameCommand>();
	m_Screen->HostAnnouncedGame(CLobbyGame(2, 0, GetSetupSessionPort(), "lumo's Game", "lumo", false, "", CDateTimeFields{}));
	ASSERT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP)
		<< "the setup did not open: " << GetLobbyText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "CreateGameResultText");
	// Lets queued commands run first; without it a removal still waiting would pass unnoticed as
	// zero.
	UpdateLobby();
	EXPECT_EQ(Executed<CRemoveGameCommand>(), 0) << "listed while the host waits for players";
	LeaveSetupForLobby();
	const auto& removed = CCountedLobbyCommand<CRemoveGameCommand>::Seen();
	ASSERT_EQ(removed.size(), 1u);
	EXPECT_EQ(removed.back()->GetGame(), "lumo");
	// The command carries the user as well as the game, and here both are "lumo": the host removes
	// his own game.
	EXPECT_EQ(removed.back()->GetVerifiedUser(), "lumo");
}
