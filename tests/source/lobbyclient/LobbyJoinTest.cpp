// Joining a listed game that has a password: the game's host, on the lobby's game port, takes only the
// digest of its own password; a wrong one is refused and shown in the password box, the right one makes
// the joined session the application's game session.

#include "LobbyClientFixture.h"

#include "frontend/GameHosting.h"
#include "frontend/NetworkRole.h"
#include "metaserver/JoinGameCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MD5.h"
#include "script/Version.h"

#include <arpa/inet.h>
#include <atomic>
#include <thread>

namespace
{
class LobbyJoinTest : public CLobbyClientFixture
{
protected:
	void SetUp() override
	{
		StartLobby(false);
		if (IsSkipped())
			return;
		CGameInfo record = CGameHosting::MakeRecord("anna's Game", m_Application->GetVersion());
		record.SetJoinPassword(MD5HexDigest("secret"));
		m_Host = std::make_unique<CSession>(record);
		ASSERT_EQ(m_Host->GetPort(), GetSetupSessionPort()) << "another program holds the game's session port";
		m_Hosting = std::thread([this] {
			while (!m_Stop)
				m_Host->Update();
		});
	}
	void TearDown() override
	{
		StopHosting();
		m_Application->SetSession(nullptr);
		m_Host.reset();
		CLobbyClientFixture::TearDown();
	}
	// The host's thread ends: from here the host runs only when the test updates it.
	void StopHosting()
	{
		m_Stop = true;
		if (m_Hosting.joinable())
			m_Hosting.join();
	}
	// Asks for the password of a listed game on this machine and types it; frames until the join has its answer.
	void TryPassword(const std::string& password)
	{
		SetLobbyEditText(Window(CMetaserverScreen::WINDOW_JOIN_PASSWORD), "HostEditBox", password);
		m_Screen->JoinWithPassword();
		for (int frame = 0; frame < 200 && m_Screen->IsJoining(); ++frame)
			Frame();
		EXPECT_FALSE(m_Screen->IsJoining()) << "the host answers within the wait";
	}

	std::unique_ptr<CSession> m_Host;
	std::thread m_Hosting;
	std::atomic<bool> m_Stop{false};
};
}

TEST_F(LobbyJoinTest, AWrongPasswordIsRefusedByTheHostAndTheRightOneJoins)
{
	LogInOffline(true);
	CLobbyGame game(LOBBY_GAME_NORMAL, htonl(INADDR_LOOPBACK), GetSetupSessionPort(), "anna's Game", "anna", false,
		LOBBY_GAME_PASSWORD_MARK, CDateTimeFields{});
	m_Screen->ChooseGame(&game);
	ASSERT_TRUE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD));

	for (const char* wrong : {"Secret", ""})
	{
		TryPassword(wrong);
		EXPECT_EQ(GetLobbyEditText(Window(CMetaserverScreen::WINDOW_JOIN_PASSWORD), "HostEditBox"), Localise("BAD PASSWORD"))
			<< wrong;
		EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD)) << wrong;
		EXPECT_EQ(m_Application->GetSession(), nullptr) << wrong;
	}

	TryPassword("secret");
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD));
	CSession* joined = m_Application->GetSession();
	ASSERT_NE(joined, nullptr);
	EXPECT_EQ(joined->GetSessionName(), "LobbySession");
	EXPECT_TRUE(joined->GetState() == SESSION_STATE_CONNECTED || joined->GetState() == SESSION_STATE_SYNCHRONIZING)
		<< joined->GetState();
	EXPECT_EQ(m_Idler->GetNetworkGameSettings().GetGameInfo().GetGameName(), "anna's Game");
	EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_CLIENT);
}

// A guest who goes back from the game's setup to the lobby is no longer counted among the listed game's players.
TEST_F(LobbyJoinTest, AGuestLeavingTheSetupLeavesTheListedGame)
{
	LogInOffline(true);
	CLobbyGame game(LOBBY_GAME_NORMAL, htonl(INADDR_LOOPBACK), GetSetupSessionPort(), "anna's Game", "anna", false,
		LOBBY_GAME_PASSWORD_MARK, CDateTimeFields{});
	m_Screen->ChooseGame(&game);
	CountExecuted<CJoinGameCommand>();
	TryPassword("secret");
	ASSERT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_GAME_SETUP);
	// Host and guest share this program's game state and front end: the host runs between the guest's frames, on
	// this thread, so that the players it adds reach the screen while no frame draws it.
	StopHosting();
	for (int frame = 0; frame < 100 && Executed<CJoinGameCommand>() == 0; ++frame)
	{
		m_Host->Update();
		Frame(0.1);
		UpdateLobby();
	}
	ASSERT_EQ(Executed<CJoinGameCommand>(), 1) << "the guest's player joined the host's session";
	EXPECT_TRUE(CCountedLobbyCommand<CJoinGameCommand>::Seen().back()->IsJoin());
	LeaveSetupForLobby();
	const auto& sent = CCountedLobbyCommand<CJoinGameCommand>::Seen();
	ASSERT_EQ(sent.size(), 2u);
	EXPECT_FALSE(sent.back()->IsJoin());
	EXPECT_EQ(sent.back()->GetGame(), "anna");
}
