// The game-setup screen as a multiplayer lobby, on this machine's session: what it does when the session reports a
// lost host, lost players or this machine removed, and the options the host shares when the option window closes.

#include "GameSetupFixture.h"

#include "CapturedLog.h"
#include "GamePortShift.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/CountryChatLine.h"
#include "chat/StandardChatLine.h"
#include "chat/SystemChatLine.h"
#include "country/CountryDatabase.h"
#include "core/LogChannels.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "frontend/SaveGameTransfer.h"
#include "frontend/SetupChatGuard.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/ResetGameCommand.h"
#include "gui/DeclaredControls.h"
#include "gui/TextBox.h"
#include "network/GamePorts.h"
#include "network/Session.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpSocket.h"
#include "rules/Localise.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GameSetupNetworkTest : public CGameSetupFixture
{
protected:
	// The screen opened as the host's (or a client's) of a multiplayer game, its first commands run.
	CGameSetup& OpenMultiplayerSetup(ENetworkRole role)
	{
		if (m_Idler == nullptr)
			Start();
		SetNetworkRole(role);
		m_Idler->SetNetworkGameSettings(CNetworkGameSettings(role == NETWORK_ROLE_HOST ? "Hannah" : "Carl",
			CGameInfo("InitialSession", "127.0.0.1", 0, "game", 0, BASIC_TYPE_LOCAL), role == NETWORK_ROLE_HOST));
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		CGameSetup* setup = m_Idler->GetGameSetup();
		EXPECT_NE(setup, nullptr);
		return *setup;
	}

	// Another machine's player joins through the session.
	void Join(const char* name, int32_t machine)
	{
		Session().AddMachine(machine);
		Session().PostCommand(new CAddPlayerCommand(name, machine, true));
		RunCommands();
	}

	// Each player holds a country, so that the game can start.
	static void GiveThePlayersCountries()
	{
		const char* countries[] = {"FRA", "GBR"};
		std::vector<int32_t> machines;
		for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
			machines.push_back(player.GetMachineId());
		ASSERT_EQ(machines.size(), 2u);
		for (size_t index = 0; index < machines.size(); ++index)
			CGameState::GetInstance()->FindPlayer(machines[index])->SetTag(CountryDatabase::GetInstance()->FindTag(countries[index]));
	}

	// The host's screen, listening for its guests on the transfer port of a shift apart from other tests'.
	CGameSetup& OpenListeningHost()
	{
		const CGamePortShift shift;
		CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
		std::string error;
		EXPECT_TRUE(OpenLargeFileServer(error)) << error;
		return setup;
	}

	// Frames until the machine's transfer end is closed; whether it is.
	bool FramesUntilTheTransferEndCloses()
	{
		for (int frame = 0; frame < 40 && GetLargeFileEndpoint().socket != nullptr; ++frame)
			Frame(0.2);
		return GetLargeFileEndpoint().socket == nullptr;
	}

	static int CountLines(const CGameSetup& setup, const std::string& text)
	{
		const std::vector<std::string>& lines = setup.GetChatLines();
		return static_cast<int>(std::count(lines.begin(), lines.end(), text));
	}

	// The lines of the chat from the first that starts with the text on, in order.
	static std::vector<std::string> LinesFrom(const CGameSetup& setup, const std::string& start)
	{
		const std::vector<std::string>& lines = setup.GetChatLines();
		const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
		return std::vector<std::string>(first, lines.end());
	}
};
}

TEST_F(GameSetupNetworkTest, AClientThatLosesItsHostSaysSoOnce)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_CLIENT);
	EXPECT_TRUE(setup.IsConnected());
	EXPECT_EQ(CountLines(setup, Localise("CONNECTED")), 1);
	for (int loss = 0; loss < 2; ++loss)
	{
		Session().SetServerLost();
		RunCommands();
	}
	EXPECT_EQ(CountLines(setup, Localise("SERVER_LOST")), 1);
	EXPECT_FALSE(setup.IsConnected());
}

TEST_F(GameSetupNetworkTest, AnAdmittedGuestAndALostHostNeedNoWordOfTheScreen)
{
	const struct
	{
		ENetworkRole role;
		int event;
	} cases[] = {{NETWORK_ROLE_HOST, SESSION_EVENT_CLIENT_ADMITTED}, {NETWORK_ROLE_CLIENT, SESSION_EVENT_HOST_LOST}};
	for (const auto& c : cases)
	{
		CGameSetup& setup = OpenMultiplayerSetup(c.role);
		const std::size_t lines = setup.GetChatLines().size();
		CCapturedLog log;
		Session().NotifyListeners(c.event);
		RunCommands();
		EXPECT_EQ(log.On(LOG_ERROR), std::vector<std::string>()) << c.event;
		EXPECT_EQ(setup.GetChatLines().size(), lines) << c.event;
		EXPECT_TRUE(setup.IsConnected()) << c.event;
	}
}

// A name typed on another machine shows as typed: its codes draw no flag and change no colour.
TEST_F(GameSetupNetworkTest, ANameFromAnotherMachineShowsWithoutInlineCodes)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("@GBR\xA3RAnna", 2);
	EXPECT_EQ(CountLines(setup, Localise1("PLR_CONNECT", "NAME", "GBRRAnna")), 1);
	Session().RemoveMachine(2);
	Session().NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	RunCommands();
	EXPECT_EQ(CountLines(setup, Localise("LOST_PLR") + " GBRRAnna"), 1);
}

TEST_F(GameSetupNetworkTest, AHostLosingTwoPlayersRemovesBothAndTellsEveryoneInListOrder)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	Join("Cleo", 4);
	ASSERT_EQ(setup.GetPlayerEntryCount(), 4);
	Session().RemoveMachine(4);
	Session().RemoveMachine(2);
	// A machine that never had a player is lost without a word.
	Session().RemoveMachine(9);
	const int before = JournalSize();
	Session().NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	RunCommands();
	// The journal keeps the removals; the "chatmessage" lines show in the chat, each after its removal.
	EXPECT_EQ(ExecutedSince(before), (std::vector<std::string>{"addplayer", "addplayer"}));
	EXPECT_EQ(LinesFrom(setup, Localise1("PLR_DISC", "NAME", "Cleo")),
		(std::vector<std::string>{Localise1("PLR_DISC", "NAME", "Cleo"), Localise("LOST_PLR") + " Cleo",
			Localise1("PLR_DISC", "NAME", "Anna"), Localise("LOST_PLR") + " Anna"}));
	EXPECT_EQ(setup.GetPlayerEntryCount(), 2);
	EXPECT_EQ(TextOf(setup, {"right_window"}, "tab_players_number"), "2");
	EXPECT_EQ(CGameState::GetInstance()->GetPlayers().GetCount(), 2);

	const int after = JournalSize();
	Session().NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	RunCommands();
	EXPECT_EQ(JournalSize(), after) << "the lost list was taken";
}

// A guest whose program starts the game sooner leaves this session first, while the host's screen still slides out.
TEST_F(GameSetupNetworkTest, AGuestLeavingForTheStartedGameKeepsItsPlayer)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	m_Idler->StartGame();
	Session().RemoveMachine(3);
	Session().NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	RunCommands();
	EXPECT_EQ(CGameState::GetInstance()->GetPlayers().GetCount(), 3);
	EXPECT_EQ(CountLines(setup, Localise("LOST_PLR") + " Bert"), 0);
}

// The running game's chat may find the setup's buffer: the setup's checks end when the game is launched.
TEST_F(GameSetupNetworkTest, TheSetupChatChecksEndWhenTheGameIsLaunched)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	EXPECT_NE(setup.GetChatBuffer()->GetSenderCheck(), nullptr);
	GiveThePlayersCountries();
	m_Idler->StartGame();
	for (int frame = 0; frame < 40 && !m_Idler->IsLaunchRequested(); ++frame)
		Frame(0.2);
	ASSERT_TRUE(m_Idler->IsLaunchRequested());
	EXPECT_EQ(setup.GetChatBuffer()->GetSenderCheck(), nullptr);
	EXPECT_TRUE(CChatMessageCommand(std::make_unique<CCountryChatLine>(), setup.GetChatBuffer()).IsAllowedFrom(2));
}

// The host listens for its guests while it sets a game up: once the game starts, or the host leaves the screen, no
// end of that game is left open to meet a later game of this machine, hosted or joined.
TEST_F(GameSetupNetworkTest, AHostStopsListeningForItsGuestsWhenItsGameStarts)
{
	OpenListeningHost();
	Join("Anna", 2);
	GiveThePlayersCountries();
	m_Idler->StartGame();
	EXPECT_TRUE(FramesUntilTheTransferEndCloses());
}

TEST_F(GameSetupNetworkTest, AHostStopsListeningForItsGuestsWhenItLeaves)
{
	OpenListeningHost().RequestBack();
	EXPECT_TRUE(FramesUntilTheTransferEndCloses());
}

// Hosting the game opens the host's listening end, and nothing else does: a host that resets the game, or chooses
// its save again, still listens on that end, and a host's transfer finds no other end made for it.
TEST_F(GameSetupNetworkTest, AHostListensFromHostingToTheStartAndNothingElseOpensAnEnd)
{
	CGameSetup& setup = OpenListeningHost();
	ASSERT_NE(GetLargeFileEndpoint().socket, nullptr);
	const CTcpSocket* listening = GetLargeFileEndpoint().socket.get();
	Session().PostCommand(new CResetGameCommand(false));
	RunCommands();
	Frame(0.2);
	EXPECT_EQ(GetLargeFileEndpoint().socket.get(), listening) << "the reset game's host still listens";
	setup.GetSaveTransfer().StopServing();
	ASSERT_EQ(GetLargeFileEndpoint().socket, nullptr);
	CTcpLargeFileTransfer transfer(CIdPair(), 2);
	transfer.AttachSession(&Session());
	EXPECT_EQ(GetLargeFileEndpoint().socket, nullptr) << "a transfer opens no end of a host's";
	EXPECT_FALSE(transfer.IsOk());
}

TEST_F(GameSetupNetworkTest, ARemovedClientReadsWhyAndItsButtonLeavesTheScreen)
{
	const struct
	{
		int32_t state;
		const char* description;
	} cases[] = {{SESSION_STATE_DROPPED, "YOUKICKED"}, {SESSION_STATE_BANNED, "BANNED"}};
	for (const auto& removal : cases)
	{
		SCOPED_TRACE(removal.description);
		CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_CLIENT);
		const int told = CountLines(setup, Localise("YOUKICKED"));
		Session().SetState(removal.state);
		if (removal.state == SESSION_STATE_BANNED)
			Session().NotifyListeners(SESSION_EVENT_DROPPED);
		EXPECT_EQ(CountLines(setup, Localise("YOUKICKED")), told + 1);
		EXPECT_FALSE(setup.IsConnected());
		const auto& popups = m_Idler->GetContext()->GetPopups();
		ASSERT_EQ(popups.size(), 1u);
		auto* dialog = dynamic_cast<CDialog*>(popups.front().get());
		ASSERT_NE(dialog, nullptr);
		const auto* description = dynamic_cast<const CTextBox*>(FindElement(*dialog->GetWindow(), "Description"));
		ASSERT_NE(description, nullptr);
		EXPECT_EQ(description->GetText(), Localise(removal.description));
		dialog->OnAgree();
		for (int frame = 0; frame < 40 && m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP; ++frame)
			Frame(0.2);
		EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
		Frame();
		EXPECT_TRUE(m_Idler->GetContext()->GetPopups().empty());
	}
}

TEST_F(GameSetupNetworkTest, TheHostSharesTheOptionsWhenTheWindowClosesAndAClientDoesNot)
{
	const struct
	{
		ENetworkRole role;
		std::vector<std::string> posted;
	} cases[] = {{NETWORK_ROLE_HOST, {"setgameplayoptions"}}, {NETWORK_ROLE_CLIENT, {}}};
	for (const auto& side : cases)
	{
		CGameSetup& setup = OpenMultiplayerSetup(side.role);
		setup.OpenOptionWindow();
		const int before = JournalSize();
		const std::size_t lines = setup.GetChatLines().size();
		setup.CloseOptionWindow();
		RunCommands();
		EXPECT_EQ(ExecutedSince(before), side.posted) << side.role;
		EXPECT_EQ(setup.GetChatLines().size(), lines) << "nothing changed, nothing told";
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	}
}

// The host relays a guest's setup chat only as the guest's own player; notices are the host's alone, and a machine
// that has announced no player may not chat at all. Each refusal is logged.
TEST_F(GameSetupNetworkTest, TheHostTakesSetupChatOnlyInTheGuestsOwnName)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	Session().AddMachine(4);
	// A record with a colour escape byte, longer than a line from another machine carries it (no announcement makes
	// one, but a game set up before names were checked may hold it): such a line drops the byte (not the code's
	// letter) and cuts the name.
	const std::string baron = "\xA7RRed Baron " + std::string(70, 'v');
	Session().AddMachine(5);
	CGameState::GetInstance()->AddPlayer(CPlayerInfo(baron, 5));
	const std::string carried = ("RRed Baron " + std::string(70, 'v')).substr(0, CChatLine::MAX_FOREIGN_NAME);
	const struct
	{
		std::unique_ptr<CChatLine> line;
		int32_t machine;
		bool allowed;
		const char* logged;
	} cases[] = {
		{std::make_unique<CStandardChatLine>("hello", "Anna"), 2, true, nullptr},
		{std::make_unique<CStandardChatLine>("I am the host", "Hannah"), 2, false, "it writes as Hannah, not as Anna"},
		{std::make_unique<CStandardChatLine>("me too", "Anna"), 3, false, "it writes as Anna, not as Bert"},
		{std::make_unique<CSystemChatLine>("Anna has banned everyone; the host left"), 2, false, "only the host writes notices"},
		{std::make_unique<CStandardChatLine>("who am I", "Dora"), 4, false, "it has announced no player"},
		{std::make_unique<CStandardChatLine>("a notice as it travels", ""), 2, false, "only the host writes notices"},
		{std::make_unique<CStandardChatLine>("hello", "Bert"), 3, true, nullptr},
		{std::make_unique<CStandardChatLine>("hello", carried), 5, true, nullptr},
	};
	for (const auto& entry : cases)
	{
		CCapturedLog log;
		const CChatMessageCommand command(entry.line->Clone(), setup.GetChatBuffer());
		EXPECT_EQ(command.IsAllowedFrom(entry.machine), entry.allowed) << entry.line->GetText() << " from " << entry.machine;
		const std::vector<std::string> lines = log.On(LOG_GAME);
		if (entry.logged == nullptr)
			EXPECT_TRUE(lines.empty()) << entry.line->GetText() << ": " << ::testing::PrintToString(lines);
		else
			EXPECT_TRUE(lines.size() == 1 && lines[0].find(entry.logged) != std::string::npos) << entry.line->GetText();
	}
}

// A guest writes a few lines at once and one a second after; the lines of a flood beyond that are dropped, the
// flood logged once when it starts and once with its count when the guest is back within its rate.
TEST_F(GameSetupNetworkTest, AGuestsSetupChatIsRateLimited)
{
	OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	double now = 100.0;
	CSetupChatGuard guard([&now] { return now; });
	const CStandardChatLine anna("flood", "Anna");
	CCapturedLog log;
	const auto allowed = [&](int lines) {
		int taken = 0;
		for (int line = 0; line < lines; ++line)
			taken += guard.MayPost(2, anna) ? 1 : 0;
		return taken;
	};
	EXPECT_EQ(allowed(3000), static_cast<int>(CSetupChatGuard::BURST_LINES));
	EXPECT_TRUE(guard.MayPost(3, CStandardChatLine("calm", "Bert"))) << "each machine has its own rate";
	now += 2.5 * CSetupChatGuard::LINE_SECONDS;
	EXPECT_EQ(allowed(10), 2);
	now += 1000.0;
	EXPECT_EQ(allowed(10), static_cast<int>(CSetupChatGuard::BURST_LINES)) << "the lines saved up are capped";
	const std::vector<std::string> lines = log.On(LOG_GAME);
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_NE(lines[0].find("machine 2 over its rate"), std::string::npos) << lines[0];
	EXPECT_NE(lines[1].find("back within its rate after 2995 dropped lines"), std::string::npos) << lines[1];
	EXPECT_NE(lines[2].find("machine 2 over its rate"), std::string::npos) << lines[2];
	EXPECT_NE(lines[3].find("back within its rate after 8 dropped lines"), std::string::npos) << lines[3];
	EXPECT_NE(lines[4].find("machine 2 over its rate"), std::string::npos) << lines[4];
}

// A guest's announcements of its player, joining or leaving, take from the allowance of its chat lines: a flood of
// them is held to the rate, and the guest's chat with it; another machine keeps its own allowance.
TEST_F(GameSetupNetworkTest, AGuestsAnnouncementsAreHeldToItsChatRate)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	CCapturedLog log;
	int allowed = 0;
	for (int announcement = 0; announcement < 2000; ++announcement)
		allowed += CAddPlayerCommand("Anna", 2, announcement % 2 == 0).IsAllowedFrom(2) ? 1 : 0;
	EXPECT_GE(allowed, 1);
	EXPECT_LE(allowed, static_cast<int>(CSetupChatGuard::BURST_LINES) + 1);
	EXPECT_FALSE(CChatMessageCommand(std::make_unique<CStandardChatLine>("hi", "Anna"), setup.GetChatBuffer()).IsAllowedFrom(2));
	EXPECT_TRUE(CAddPlayerCommand("Bert", 3, false).IsAllowedFrom(3)) << "each machine has its own allowance";
	EXPECT_FALSE(CAddPlayerCommand("Bert", 3, false).IsAllowedFrom(2)) << "no machine announces for another";
	EXPECT_LE(log.On(LOG_GAME).size(), 1u) << "the flood is logged once";
}

// A guest that leaves and joins again from its address finds the allowance it left: fifty rejoins in forty seconds,
// four lines each, pass no more than the rate lets one guest write in that time, while another address keeps its own.
// Once no machine of an address is left and its allowance is full again, the allowance goes.
TEST(SetupChatGuard, AnAllowanceBelongsToTheAddressForTheSetupsLife)
{
	constexpr uint32_t REJOINING = 0x7F000002;
	constexpr uint32_t CALM = 0x7F000003;
	constexpr int32_t CALM_MACHINE = 4;
	double now = 100.0;
	CSetupChatGuard guard([&now] { return now; }, [](int32_t machine) { return machine == CALM_MACHINE ? CALM : REJOINING; });
	int passed = 0;
	for (int32_t machine = 10; machine < 60; ++machine)
	{
		for (int line = 0; line < 4; ++line)
			passed += guard.IsRateLimited(machine) ? 0 : 1;
		guard.Forget(machine);
		now += 0.8;
	}
	const int rate = static_cast<int>(CSetupChatGuard::BURST_LINES + 50 * 0.8 / CSetupChatGuard::LINE_SECONDS);
	EXPECT_GE(passed, rate - 1);
	EXPECT_LE(passed, rate + 1);
	EXPECT_FALSE(guard.IsRateLimited(CALM_MACHINE)) << "another address keeps its own allowance";
	EXPECT_EQ(guard.GetMachineCount(), 1u);

	now += 1000.0;
	guard.Forget(CALM_MACHINE);
	EXPECT_EQ(guard.GetMachineCount(), 0u);
	EXPECT_EQ(guard.GetAllowanceCount(), 0u) << "full allowances of addresses with no machine left go";
}

// The allowance of a machine that leaves goes with it, whether or not it had a player.
TEST_F(GameSetupNetworkTest, TheSetupChatForgetsAMachineThatLeaves)
{
	CGameSetup& setup = OpenMultiplayerSetup(NETWORK_ROLE_HOST);
	Join("Anna", 2);
	Join("Bert", 3);
	Session().AddMachine(4);
	auto* guard = dynamic_cast<CSetupChatGuard*>(setup.GetChatBuffer()->GetSenderCheck());
	ASSERT_NE(guard, nullptr);
	for (const auto& [machine, user] : {std::pair{2, "Anna"}, {3, "Bert"}, {4, "Dora"}})
		CChatMessageCommand(std::make_unique<CStandardChatLine>("hello", user), setup.GetChatBuffer()).IsAllowedFrom(machine);
	EXPECT_EQ(guard->GetMachineCount(), 3u);
	Session().RemoveMachine(2);
	Session().RemoveMachine(4);
	Session().NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	RunCommands();
	EXPECT_EQ(guard->GetMachineCount(), 1u);
}
