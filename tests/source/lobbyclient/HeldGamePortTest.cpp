// Every port of the game's table held in turn by another program (a socket of the test stands in for it) while every
// path that uses the game's ports starts: the multiplayer menu's host, the lobby's host and a guest taking the host's
// saved game. A path that needs the held port tells the player so and waits on nothing; one that does not goes on.

#include "GamePortShift.h"
#include "LobbyClientFixture.h"

#include "core/ByteBuffer.h"
#include "core/TcpException.h"
#include "frontend/MultiplayerMenu.h"
#include "frontend/NetworkRole.h"
#include "frontend/SaveGameTransfer.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/EditBox.h"
#include "gui/GuiKind.h"
#include "metaserver/LobbyGame.h"
#include "network/BufferCompression.h"
#include "network/LargeFileTransfer.h"
#include "network/StartFileTransfer.h"
#include "network/TcpClient.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpServer.h"
#include "rules/Localise.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <set>

namespace
{
constexpr int32_t HELD_PORT_GUEST = 2;
constexpr uint64_t HELD_PORT_SECRET = 0x5EC2E7ull;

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
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER);
		auto* menu = dynamic_cast<CMultiplayerMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_MULTIPLAYER));
		auto* name = dynamic_cast<CEditBox*>(menu->GetMenuWindow()->Find(GUI_KIND_EDITBOX, "playername"));
		name->GetEditor().SetText("Anna");
		menu->HostGame();
		if (m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP)
		{
			LeaveSetup();
			return std::string();
		}
		const std::string notice = menu->GetLogLines().empty() ? "no notice" : menu->GetLogLines().back();
		menu->BackFromLog();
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
