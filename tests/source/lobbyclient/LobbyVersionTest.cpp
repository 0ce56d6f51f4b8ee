// The version a lobby server expects: without a version of its own in its settings it takes the game's own client;
// one that runs another version refuses the game, and the screen names both versions.

#include "LobbyClientFixture.h"

#include "LobbyProcess.h"
#include "MemoryWriter.h"
#include "TempDir.h"
#include "UdpPort.h"
#include "network/GamePorts.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/Version.h"

#include <chrono>
#include <thread>

namespace
{
class LobbyVersionTest : public CLobbyClientFixture
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(IsUdpPortFree(LOBBY_SERVER_PORT))
			<< "another program holds the lobby server's port " << LOBBY_SERVER_PORT;
		StartLobby(false);
	}
	void TearDown() override
	{
		m_Server.reset();
		CLobbyClientFixture::TearDown();
	}

	// The lobby program in its own folder, on its own port, with the settings file when one is given.
	void StartServer(const std::string* settings)
	{
		if (settings != nullptr)
			m_Home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", *settings);
		m_Server = std::make_unique<CLobbyProcess>(m_Home.Str(), std::vector<std::string>{});
		ASSERT_EQ(m_Server->WaitForPort(20.0), LOBBY_SERVER_PORT) << m_Server->GetOutput();
	}
	// Frames and the sessions' work until the screen stops connecting; false after 20 seconds.
	bool ConnectFinished()
	{
		const auto start = std::chrono::steady_clock::now();
		while (m_Screen->IsConnecting())
		{
			if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20))
				return false;
			Frame(0.001);
			m_Application->UpdateSessions();
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		return true;
	}
	int SessionState() const { return m_Screen->GetLobbySession() != nullptr ? m_Screen->GetLobbySession()->GetState() : -1; }

	CTempDir m_Home;
	std::unique_ptr<CLobbyProcess> m_Server;
};
}

TEST_F(LobbyVersionTest, ALobbyWithoutSettingsAcceptsTheGamesOwnClient)
{
	StartServer(nullptr);
	ASSERT_FALSE(HasFatalFailure());
	EXPECT_EQ(m_Application->GetVersion().GetName(), "TALVORA 1.0");
	TypeLogin("anna", "pw-anna");
	ASSERT_TRUE(ConnectFinished()) << m_Server->GetOutput();
	EXPECT_NE(SessionState(), SESSION_STATE_VERSION_MISMATCH) << ResultText();
	EXPECT_EQ(ResultText().rfind(Localise("MS_BAD_VERSION"), 0), std::string::npos) << ResultText();
	EXPECT_EQ(ResultText().rfind(Localise("MS_CONNECTION_FAILED"), 0), std::string::npos) << ResultText();
}

TEST_F(LobbyVersionTest, SettingsWithoutAVersionKeepTheGamesVersionAndAnotherVersionIsNamedWithTheGames)
{
	CVersion other("Other 2.0");
	other.SetExecutable(3);
	other.SetData(4);
	CMemoryWriter version;
	version.Writer().WriteObject(KEYWORD_VERSION, other);
	const struct
	{
		std::string settings;
		bool refused;
	} cases[] = {
		{"hashcost = least\n", false},
		{"hashcost = least\n" + version.Bytes(), true},
	};
	for (const auto& entry : cases)
	{
		StartServer(&entry.settings);
		ASSERT_FALSE(HasFatalFailure());
		TypeLogin("anna", "pw-anna");
		ASSERT_TRUE(ConnectFinished()) << m_Server->GetOutput();
		EXPECT_EQ(SessionState() == SESSION_STATE_VERSION_MISMATCH, entry.refused) << entry.settings;
		if (entry.refused)
			EXPECT_EQ(ResultText(), Localise("MS_BAD_VERSION") + "\n" + other.GetText() + "\n(" + m_Application->GetVersion().GetText() + ")");
		m_Server.reset();
	}
}
