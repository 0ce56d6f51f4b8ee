// Every port of the game's table held in turn by another program (a socket of the test stands in for it) while every
// path that uses the game's ports starts: the multiplayer menu's host, the lobby's host, a guest joining from the
// menu and from the lobby's list of games, and a guest taking the host's saved game. A path that needs the held port
// tells the player so and waits on nothing; one that does not goes on.

#include "GamePortShift.h"
#include "LobbyClientFixture.h"

#include "core/ByteBuffer.h"
#include "core/TcpException.h"
#include "frontend/GameHosting.h"
#include "frontend/MultiplayerMenu.h"
#include "frontend/NetworkRole.h"
#include "frontend/SaveGameTransfer.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/EditBox.h"
#include "gui/GuiKind.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MD5.h"
#include "network/BufferCompression.h"
#include "network/LargeFileTransfer.h"
#include "network/Server.h"
#include "network/Session.h"
#include "network/StartFileTransfer.h"
#include "network/TcpClient.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpServer.h"
#include "rules/Localise.h"
#include "script/Version.h"
#include "rules/Settings.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <set>

namespace
{
constexpr int32_t HELD_PORT_GUEST = 2;
constexpr uint64_t HELD_PORT_SECRET = 0x5EC2E7ull;

// A game hosted on this machine's session port by another copy of the game, in a process of its own that answers its
// guests until it is closed; none when another program holds the port, which then takes a guest's asking in the
// host's place.
class CHostHere
{
public:
	// With a password, only its digest joins.
	explicit CHostHere(const CVersion& version, const std::string& password = std::string())
	{
		int toHost[2];
		int fromHost[2];
		if (pipe(toHost) != 0 || pipe(fromHost) != 0)
			return;
		m_Child = fork();
		if (m_Child == 0)
		{
			close(toHost[1]);
			close(fromHost[0]);
			RunHost(version, password, toHost[0], fromHost[1]);
		}
		close(toHost[0]);
		close(fromHost[1]);
		m_Closing = toHost[1];
		char hosting = 0;
		if (m_Child < 0 || read(fromHost[0], &hosting, 1) != 1 || hosting == 0)
			Close();
		close(fromHost[0]);
	}
	~CHostHere() { Close(); }
	CHostHere(const CHostHere&) = delete;
	CHostHere& operator=(const CHostHere&) = delete;

	// The host leaves and its process ends: its guests learn at once that it is gone.
	void Close()
	{
		if (m_Closing >= 0)
			close(m_Closing);
		m_Closing = -1;
		if (m_Child > 0)
			waitpid(m_Child, nullptr, 0);
		m_Child = -1;
	}

private:
	// The host's process: says whether it hosts, answers until the pipe from the test closes, then leaves.
	[[noreturn]] static void RunHost(const CVersion& version, const std::string& password, int closing, int ready)
	{
		CGameInfo record = CGameHosting::MakeRecord("anna's Game", version);
		if (!password.empty())
			record.SetJoinPassword(MD5HexDigest(password));
		auto host = std::make_unique<CSession>(record);
		host->SetVersion(version);
		const char hosting = host->Connect(0) ? 1 : 0;
		if (write(ready, &hosting, 1) == 1 && hosting != 0)
		{
			pollfd closed{closing, POLLIN, 0};
			while (poll(&closed, 1, 1) == 0)
				host->GetNode()->Update(false);
		}
		host.reset();
		_exit(0);
	}

	pid_t m_Child = -1;
	int m_Closing = -1;
};

class HeldGamePortTest : public CLobbyClientFixture
{
protected:
	void SetUp() override { StartLobby(false, true); }
	void TearDown() override
	{
		CLobbyClientFixture::TearDown();
		DestroyGameDatabases();
	}

	// Each path tells what the player read of a port taken; nothing when it went on into the game's setup (or took
	// the save), which it then leaves.
	std::string HostFromTheMenu()
	{
		CMultiplayerMenu& menu = OpenMenu("Anna");
		menu.HostGame();
		if (m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP)
		{
			LeaveSetup();
			return std::string();
		}
		const std::string notice = menu.GetLogLines().empty() ? "no notice" : menu.GetLogLines().back();
		menu.BackFromLog();
		return notice;
	}

	std::string HostFromTheLobby()
	{
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
		LogInOffline(true);
		m_Screen->HostAnnouncedGame(CLobbyGame(2, 0, GetSetupSessionPort(), "lumo's Game", "lumo", false, "", CDateTimeFields{}));
		std::string notice;
		if (m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP)
			LeaveSetup();
		else
			notice = GetLobbyText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "CreateGameResultText");
		m_Screen->Leave();
		return notice;
	}

	// A guest joins the game at this machine's address from the multiplayer menu.
	std::string JoinFromTheMenu()
	{
		CHostHere host(m_Application->GetVersion());
		CSettings::GetInstance()->SetLastHost("127.0.0.1");
		CMultiplayerMenu& menu = OpenMenu("Bert");
		const SBeforeJoin before = Before();
		menu.OpenJoinDialog();
		menu.JoinByAddress();
		const std::string notice = AwaitJoin(menu, before);
		host.Close();
		if (notice.empty())
			LeaveSetup();
		else
			menu.BackFromLog();
		return notice;
	}

	// A guest joins the game the lobby lists at this machine's address.
	std::string JoinFromTheLobby()
	{
		CHostHere host(m_Application->GetVersion());
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
		LogInOffline(true);
		const CLobbyGame game(LOBBY_GAME_NORMAL, htonl(INADDR_LOOPBACK), GetSetupSessionPort(), "anna's Game", "anna", false, "",
			CDateTimeFields{});
		const SBeforeJoin before = Before();
		m_Screen->ChooseGame(&game);
		const std::string notice = AwaitJoin(Menu(), before);
		host.Close();
		if (notice.empty())
			LeaveSetup();
		else
			Menu().BackFromLog();
		EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_LOBBY);
		m_Screen->Leave();
		return notice;
	}

	// A guest joins the game with a password that the lobby lists at this machine's address; the password box tells
	// what went wrong in place of the password.
	std::string JoinWithAPasswordFromTheLobby()
	{
		CHostHere host(m_Application->GetVersion(), "secret");
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
		LogInOffline(true);
		const CLobbyGame game(LOBBY_GAME_NORMAL, htonl(INADDR_LOOPBACK), GetSetupSessionPort(), "anna's Game", "anna", false,
			LOBBY_GAME_PASSWORD_MARK, CDateTimeFields{});
		m_Screen->ChooseGame(&game);
		const SBeforeJoin before = Before();
		CWindowHandle& box = Window(CMetaserverScreen::WINDOW_JOIN_PASSWORD);
		SetLobbyEditText(box, "HostEditBox", "secret");
		m_Screen->JoinWithPassword();
		for (int frame = 0; frame < 120 && m_Screen->IsJoining(); ++frame)
			Frame(0.5);
		host.Close();
		std::string notice;
		if (m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP)
			LeaveSetup();
		else
		{
			EXPECT_FALSE(m_Screen->IsJoining()) << "the guest still waits for the host";
			EXPECT_EQ(GetNetworkRole(), before.role) << "the role from before the join";
			EXPECT_EQ(m_Application->GetSession(), before.session) << "the session from before the join";
			notice = GetLobbyEditText(box, "HostEditBox");
		}
		m_Screen->Leave();
		return notice;
	}

	CMultiplayerMenu& Menu() const
	{
		return *dynamic_cast<CMultiplayerMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_MULTIPLAYER));
	}

	CMultiplayerMenu& OpenMenu(const std::string& player)
	{
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
		auto* name = dynamic_cast<CEditBox*>(Menu().GetMenuWindow()->Find(GUI_KIND_EDITBOX, "playername"));
		name->GetEditor().SetText(player);
		return Menu();
	}

	struct SBeforeJoin
	{
		const CSession* session;
		int role;
	};
	SBeforeJoin Before() const { return {m_Application->GetSession(), GetNetworkRole()}; }

	// Frames, the clock moving on, until the guest's join ends: nothing when it went on into the game's setup, else
	// the line the connection log ended with, the session and role from before the join given back.
	std::string AwaitJoin(CMultiplayerMenu& menu, const SBeforeJoin& before)
	{
		const std::size_t connecting = menu.GetLogLines().size();
		for (int frame = 0; frame < 120 && m_Idler->GetCurrentPanel() != CFrontEndIdler::PANEL_GAME_SETUP &&
			 menu.GetLogLines().size() == connecting;
			 ++frame)
			Frame(0.5);
		if (m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP)
		{
			EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_CLIENT);
			return std::string();
		}
		const std::vector<std::string> lines = menu.GetLogLines();
		EXPECT_FALSE(menu.IsConnecting()) << "the guest still waits for the host";
		EXPECT_EQ(GetNetworkRole(), before.role) << "the role from before the join";
		EXPECT_EQ(m_Application->GetSession(), before.session) << "the session from before the join";
		return lines.size() > connecting ? lines.back() : "no notice";
	}

	// The host's save comes over the stream to the guest's setup: from the host's listening end when the host can
	// listen, else from whatever holds the port, which the guest's tries (kept short) find out.
	std::string TakeTheHostsSave()
	{
		const CByteBuffer packed = PackedSave();
		SetNetworkRole(NETWORK_ROLE_CLIENT);
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
		m_Idler->SetNetworkGameSettings(CNetworkGameSettings("Bert", CGameInfo(), false));
		m_Idler->ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		Frame(0.2);
		CGameSetup& setup = *m_Idler->GetGameSetup();
		const uint32_t loopback = htonl(INADDR_LOOPBACK);
		auto guestEnd = std::make_unique<CTcpClient>(loopback, HELD_PORT_GUEST, HELD_PORT_SECRET, static_cast<uint16_t>(GetLargeFilePort()));
		guestEnd->SetAnswerTimeout(0.02);
		guestEnd->SetRetryDelay(0.001);
		guestEnd->Start();
		GetLargeFileEndpoint().socket = std::move(guestEnd);
		SLargeFileEndpoint hostEnd;
		try
		{
			hostEnd.socket = std::make_unique<CTcpServer>(static_cast<uint16_t>(GetLargeFilePort()), loopback);
			hostEnd.socket->Start();
			static_cast<CTcpServer*>(hostEnd.socket.get())->AllowClient(HELD_PORT_GUEST, loopback, HELD_PORT_SECRET);
		}
		catch (const CTcpException&)
		{
			hostEnd.socket.reset();
		}
		Announce("held.vrn", static_cast<int32_t>(packed.GetSize()));
		const std::size_t lines = setup.GetChatLines().size();
		auto offered = std::make_unique<CByteBuffer>(packed);
		for (int frame = 0; frame < 20000 && !setup.GetSaveTransfer().IsSaveLoaded() && setup.GetChatLines().size() == lines; ++frame)
		{
			if (hostEnd.socket)
			{
				if (offered)
					hostEnd.socket->Send(offered, HELD_PORT_GUEST);
				hostEnd.socket->Update();
			}
			Frame(0.0);
			usleep(200);
		}
		std::string notice;
		if (!setup.GetSaveTransfer().IsSaveLoaded())
		{
			notice = setup.GetChatLines().size() > lines ? setup.GetChatLines().back() : "no notice";
			EXPECT_NE(setup.GetSaveTransfer().GetIncoming(), nullptr) << "the guest goes on waiting for the save";
		}
		LeaveSetup();
		SetNetworkRole(NETWORK_ROLE_SINGLE);
		return notice;
	}

	static CByteBuffer PackedSave()
	{
		const std::string text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
		CByteBuffer packed;
		EXPECT_TRUE(CompressBuffer(CByteBuffer(text.data(), text.size()), packed));
		return packed;
	}

	// The host's announcement of a save sent over the stream, as it reaches the guest (the host's transfer is the
	// host's, not this machine's).
	static void Announce(const std::string& name, int32_t size)
	{
		std::unique_ptr<CStartFileTransfer> announcement;
		{
			CLargeFileTransfer remote(CIdPair(), 1);
			remote.SetNameAndChecksum(name, 1);
			remote.SetExpectedCount(size);
			announcement = std::make_unique<CStartFileTransfer>(remote, 1);
		}
		announcement->SetKey(HELD_PORT_SECRET);
		announcement->Execute();
	}
};
}

// The system gives its passing ports to any socket bound to no port of its own, another test's among them, at any
// moment: the ports the lobby's tests host on stand below them, and free.
TEST_F(HeldGamePortTest, TheGamesPortsOfTheTestsStandBelowThePortsTheSystemGivesOut)
{
	for (const SGamePort& port : GAME_PORTS)
	{
		EXPECT_LT(port.port + GetGamePortShift(), GetPassingPortsStart()) << port.name;
		EXPECT_TRUE(IsTalvoraPortFree(port.port + GetGamePortShift(), port.stream ? SOCK_STREAM : SOCK_DGRAM)) << port.name;
	}
}

TEST_F(HeldGamePortTest, EveryPathThatNeedsAPortAnotherProgramHoldsTellsThePlayerAndOthersGoOn)
{
	const struct
	{
		const char* name;
		std::set<int32_t> uses;
		std::function<std::string()> start;
		std::string notice;
	} paths[] = {
		{"the multiplayer menu's host", {SETUP_SESSION_PORT, LARGE_FILE_PORT}, [this] { return HostFromTheMenu(); },
			Localise("HOST_PORT_TAKEN")},
		{"the lobby's host", {SETUP_SESSION_PORT, LARGE_FILE_PORT}, [this] { return HostFromTheLobby(); }, Localise("HOST_PORT_TAKEN")},
		// A guest binds no port of the table: where another program holds the session port of the machine it joins,
		// no game is found there.
		{"a guest joining from the menu", {SETUP_SESSION_PORT}, [this] { return JoinFromTheMenu(); }, Localise("GAME_NOT_FOUND")},
		{"a guest joining from the lobby", {SETUP_SESSION_PORT}, [this] { return JoinFromTheLobby(); }, Localise("GAME_NOT_FOUND")},
		{"a guest joining with a password from the lobby", {SETUP_SESSION_PORT}, [this] { return JoinWithAPasswordFromTheLobby(); },
			Localise("GAME_NOT_FOUND")},
		{"a guest taking the host's save", {LARGE_FILE_PORT}, [this] { return TakeTheHostsSave(); },
			Localise("SAVE_TRANSFER_STALLED")},
	};
	for (const SGamePort& port : GAME_PORTS)
	{
		for (const auto& path : paths)
		{
			SCOPED_TRACE(std::string(path.name) + " with the " + port.name + " held");
			const int held = HoldGamePort(port);
			ASSERT_GE(held, 0) << "another program holds the port already";
			const std::string notice = path.start();
			close(held);
			EXPECT_EQ(notice, path.uses.contains(port.port) ? path.notice : "");
			EXPECT_NE(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP);
			EXPECT_EQ(GetLargeFileEndpoint().socket, nullptr) << "no end is left open";
		}
	}
}
