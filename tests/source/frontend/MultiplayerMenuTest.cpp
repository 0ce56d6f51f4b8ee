// The multiplayer menu on a recording device: the scan and its list of found games, the join button, the
// connection step taken frame by frame, and a joined game whose players already use this player's name.

#include "FrontEndFixture.h"
#include "GamePortShift.h"

#include "frontend/LocalGameEntry.h"
#include "frontend/MultiplayerMenu.h"
#include "frontend/NetworkRole.h"
#include "gamestate/PlayerInfo.h"
#include "gui/EditBox.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "network/GamePorts.h"
#include "network/LocalGameSearch.h"
#include "network/ProxyServer.h"
#include "network/Session.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpSocket.h"
#include "rules/Localise.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
// A panel standing in for the game-setup screen: it counts how often it opened.
class CSetupStandIn : public CFrontEndPanel
{
public:
	CSetupStandIn(CFrontEndIdler& owner, int& opened) : CFrontEndPanel(owner), m_Opened(opened) {}
	void Activate() override {}
	void Open() override { ++m_Opened; }
	void Close() override {}

private:
	int& m_Opened;
};

class MultiplayerMenuTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		SetUpFrontEnd(false);
		CFrontEndIdler::SetPanelMaker(CFrontEndIdler::PANEL_GAME_SETUP,
			[this](CFrontEndIdler& owner) { return std::make_unique<CSetupStandIn>(owner, m_SetupOpened); });
		m_Application->SetSession(CMultiplayerMenu::MakeInitialSession());
		Start();
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
		m_Menu = dynamic_cast<CMultiplayerMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_MULTIPLAYER));
		ASSERT_NE(m_Menu, nullptr);
		ASSERT_NE(m_Menu->GetMenuWindow(), nullptr);
		// The shown windows take their places on the screen.
		Frame();
	}

	CSession* Session() const { return m_Application->GetSession(); }
	CGuiButton* MenuButton(const char* name) const { return Button(m_Menu->GetMenuWindow(), name); }
	CGameInfoList& FoundGames() const
	{
		return static_cast<CProxyServer*>(Session()->GetNode())->GetLocalGameSearch().GetGames();
	}
	// A hosted game as the scan reports it.
	static CGameInfo HostedGame(const char* address, const char* name)
	{
		return CGameInfo("LobbySession", address, GetSetupSessionPort(), name, 0, CMultiplayerMenu::HOSTED_GAME_TYPE,
			BASIC_TYPE_CLIENT, 1);
	}
	std::vector<std::string> ListedNames() const
	{
		std::vector<std::string> names;
		for (const CGameInfo& game : m_Menu->GetListedGames())
			names.push_back(game.GetGameName());
		return names;
	}

	// The menu hosts and looks for games on the game's ports moved apart from other tests'.
	const CGamePortShift m_PortShift;
	CMultiplayerMenu* m_Menu = nullptr;
	int m_SetupOpened = 0;
};
}

TEST_F(MultiplayerMenuTest, ScanTwiceStopsTheScanAndLeavesTheFreshLocalSession)
{
	Click(MenuButton("scan"));
	ASSERT_TRUE(Session()->IsSearching());
	EXPECT_EQ(Session()->GetSessionName(), "LobbySession");
	EXPECT_EQ(MenuButton("scan")->GetButtonText(), Localise("STOP_SCAN"));
	Click(MenuButton("scan"));
	EXPECT_FALSE(Session()->IsSearching());
	EXPECT_EQ(Session()->GetSessionName(), "InitialSession");
	EXPECT_EQ(Session()->GetGameInfo().GetGameName(), "Default Game");
	EXPECT_EQ(MenuButton("scan")->GetButtonText(), Localise("SCAN"));

	// Going back from the log twice keeps the one fresh session.
	const CSession* fresh = Session();
	m_Menu->BackFromLog();
	m_Menu->BackFromLog();
	EXPECT_EQ(Session(), fresh);
}

TEST_F(MultiplayerMenuTest, AGameFoundTwiceIsListedOnceAndLeavesWhenNoLongerReported)
{
	m_Menu->ToggleScan();
	FoundGames().Append(HostedGame("192.168.7.20", "Baltic League"));
	FoundGames().Append(HostedGame("192.168.7.20", "Baltic League again"));
	CGameInfo* second = FoundGames().Append(HostedGame("192.168.7.21", "Second"));
	Frame();
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Baltic League", "Second"}));
	Frame();
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Baltic League", "Second"})) << "found again, kept as made";
	FoundGames().Remove(second);
	Frame();
	EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Baltic League"}));
	m_Menu->ToggleScan();
}

TEST_F(MultiplayerMenuTest, JoinIsDisabledWithoutASelectionAndDoesNothingAnyway)
{
	m_Menu->ToggleScan();
	FoundGames().Append(HostedGame("192.168.7.20", "Baltic League"));
	Frame();
	EXPECT_TRUE(MenuButton("join")->IsDisabled());
	const CSession* scanning = Session();
	m_Menu->JoinSelectedGame();
	EXPECT_EQ(Session(), scanning);
	EXPECT_FALSE(m_Menu->IsConnecting());
	EXPECT_TRUE(m_Menu->GetLogLines().empty());

	auto* entry = dynamic_cast<CLocalGameEntry*>(
		dynamic_cast<CListBox*>(m_Menu->GetMenuWindow()->Find(GUI_KIND_LISTBOX, "games"))->GetRows().front());
	Click(dynamic_cast<CGuiButton*>(entry->GetWindow()->FindChild("game")));
	EXPECT_TRUE(entry->IsActive());
	EXPECT_FALSE(MenuButton("join")->IsDisabled());
	m_Menu->JoinSelectedGame();
	EXPECT_TRUE(m_Menu->IsConnecting());
	EXPECT_EQ(m_Idler->GetNetworkGameSettings().GetGameInfo().GetAddressText(), "192.168.7.20");
	EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_CLIENT);
	m_Menu->BackFromLog();
}

// Without a player's name the game would have no player: hosting and joining wait for one in the name box.
TEST_F(MultiplayerMenuTest, HostingAndJoiningWaitForAPlayersName)
{
	auto* name = dynamic_cast<CEditBox*>(m_Menu->GetMenuWindow()->Find(GUI_KIND_EDITBOX, "playername"));
	ASSERT_NE(name, nullptr);
	// A name of blanks, or of bytes no name holds, is no name.
	for (const char* blank : {"", "  ", "\xA7\x1B "})
	{
		name->GetEditor().SetText(blank);
		for (const char* button : {"host", "join_direct"})
		{
			m_Application->GetGuiManager()->SetFocus(nullptr);
			Click(MenuButton(button));
			Frame();
			EXPECT_FALSE(m_Menu->GetNamingWindow()->IsShown()) << button;
			EXPECT_EQ(m_Application->GetGuiManager()->GetFocus(), name) << button;
		}
	}
	name->GetEditor().SetText("Anna");
	Click(MenuButton("host"));
	Frame();
	EXPECT_TRUE(m_Menu->GetNamingWindow()->IsShown());
}

// The wait for a host that does not answer goes on a frame at a time, and "back" gives it up at once.
TEST_F(MultiplayerMenuTest, TheWaitForTheHostIsSteppedAndBackGivesItUp)
{
	CSettings::GetInstance()->SetLastHost(" 127.0.0.1 ");
	m_Menu->OpenJoinDialog();
	Frame();
	EXPECT_TRUE(m_Menu->GetNamingWindow()->IsShown());
	Click(Button(m_Menu->GetNamingWindow(), "ok_host_button"));
	EXPECT_EQ(CSettings::GetInstance()->GetLastHost(), "127.0.0.1");
	for (int frame = 0; frame < 5; ++frame)
		Frame();
	EXPECT_TRUE(m_Menu->IsConnecting());
	EXPECT_EQ(m_Menu->GetLogLines(), (std::vector<std::string>{Localise("CONNECTING")}));
	EXPECT_EQ(m_Application->GetMouse()->GetCursor(), 1);
	Click(Button(m_Menu->GetLogWindow(), "back"));
	EXPECT_FALSE(m_Menu->IsConnecting());
	EXPECT_EQ(Session()->GetSessionName(), "InitialSession");
	EXPECT_TRUE(m_Menu->GetMenuWindow()->IsShown());
	EXPECT_EQ(m_Application->GetMouse()->GetCursor(), 0);
}

TEST_F(MultiplayerMenuTest, AJoinedGameWithThePlayersNameEndsWithNameTaken)
{
	CGameState::GetInstance()->AddPlayer(CPlayerInfo("Anna", 1));
	// A name is taken whatever its case and blanks.
	for (const char* name : {"Anna", "a NNA", "Bert"})
	{
		m_Idler->SetNetworkGameSettings(CNetworkGameSettings(name, HostedGame("127.0.0.1", "game"), false));
		m_Menu->OnSessionEvent(SESSION_EVENT_CONNECTED);
	}
	EXPECT_EQ(m_Menu->GetLogLines(), (std::vector<std::string>{Localise("NAME_TAKEN"), Localise("NAME_TAKEN")}));
	EXPECT_EQ(m_SetupOpened, 1) << "only the free name goes on to the game setup";
}

// A host on a thread of its own answers: the stepped wait ends, the connection stands and the game setup opens.
TEST_F(MultiplayerMenuTest, AnAnsweringHostLeadsToTheGameSetup)
{
	auto host = std::make_unique<CSession>(CGameInfo("LobbySession", "127.0.0.1", GetSetupSessionPort(), "Hosted", 0,
		CMultiplayerMenu::HOSTED_GAME_TYPE, BASIC_TYPE_HOST, 1, m_Application->GetVersion()));
	host->SetVersion(m_Application->GetVersion());
	ASSERT_TRUE(host->Connect(0));
	std::atomic<bool> stop{false};
	std::thread hosting([&] {
		while (!stop)
			host->Update();
	});
	m_Idler->SetNetworkGameSettings(CNetworkGameSettings("Bert", HostedGame("127.0.0.1", "Hosted"), false));
	m_Menu->Connect();
	for (int frame = 0; frame < 400 && m_Menu->IsConnecting(); ++frame)
		Frame();
	stop = true;
	hosting.join();
	EXPECT_FALSE(m_Menu->IsConnecting());
	EXPECT_EQ(m_SetupOpened, 1) << ::testing::PrintToString(m_Menu->GetLogLines());
	EXPECT_EQ(Session()->GetState(), SESSION_STATE_CONNECTED);
	m_Application->SetSession(nullptr);
	host.reset();
}

// A host needs the game's session port and the port its saved game goes out on: while another program holds
// either, hosting tells the player so and the game setup does not open; with both free it opens.
TEST_F(MultiplayerMenuTest, HostingOnAPortAnotherProgramHoldsSaysSoAndOpensNoSetup)
{
	auto* name = dynamic_cast<CEditBox*>(m_Menu->GetMenuWindow()->Find(GUI_KIND_EDITBOX, "playername"));
	ASSERT_NE(name, nullptr);
	name->GetEditor().SetText("Anna");
	for (const SGamePort& c : GamePortsOf({SETUP_SESSION_PORT, LARGE_FILE_PORT}))
	{
		const int held = HoldGamePort(c);
		ASSERT_GE(held, 0) << c.name;
		m_Menu->HostGame();
		close(held);
		Frame();
		EXPECT_EQ(m_SetupOpened, 0) << c.name;
		EXPECT_EQ(m_Menu->GetLogLines().back(), Localise("HOST_PORT_TAKEN")) << c.name;
		EXPECT_TRUE(m_Menu->GetLogWindow()->IsShown()) << c.name;
		EXPECT_EQ(Session()->GetSessionName(), "InitialSession") << c.name;
		EXPECT_EQ(GetLargeFileEndpoint().socket, nullptr) << c.name;
		m_Menu->BackFromLog();
	}
	m_Menu->HostGame();
	EXPECT_EQ(m_SetupOpened, 1);
	ASSERT_NE(GetLargeFileEndpoint().socket, nullptr);
	EXPECT_EQ(GetLargeFileEndpoint().socket->GetPort(), GetLargeFilePort()) << "the transfer port follows the shift";
	m_Application->SetSession(nullptr);
	ReleaseLargeFileEndpoint();
}
