// A launch from the front end on the sample world: the launch is logged, and the in-game state takes over the
// main loop at the application's next frame.

#include "FrontEndFixture.h"

#include "CapturedLog.h"
#include "application/GameDatabases.h"
#include "application/InGameIdler.h"
#include "core/LogChannels.h"
#include "network/GameInfo.h"
#include "network/Session.h"

namespace
{
class FrontEndLaunchTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		SetUpFrontEnd(false);
		LoadGameDatabases();
		InitGameState();
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
	}
	void TearDown() override
	{
		// The base ends the front end, the application and the game state first, while the
		// databases loaded for them still stand.
		CFrontEndFixture::TearDown();
		DestroyGameDatabases();
	}

	// The log is captured from before the front end starts, and the Frame after the request
	// carries out the launch. The front end stays in m_Idler, so the caller must end it before the
	// next call.
	std::string LaunchText(bool multiplayer, bool host)
	{
		CCapturedLog log;
		Start();
		m_Idler->SetMultiplayer(multiplayer);
		m_Idler->SetNetworkGameSettings(CNetworkGameSettings("Anna", CGameInfo(), host));
		m_Idler->SetLaunchRequested();
		Frame();
		std::string text;
		for (const std::string& line : log.On(LOG_GAME))
			text += line;
		return text;
	}
};
}

TEST_F(FrontEndLaunchTest, ALaunchIsLoggedAsTheGameItStarts)
{
	const struct
	{
		bool multiplayer;
		bool host;
		const char* heading;
		const char* server;
	} cases[] = {
		{false, false, "[[ Launching SINGLEPLAYER-game ]]", nullptr},
		{true, true, "[[ Launching MULTIPLAYER-game ]]", "\tServer: yes\n"},
		{true, false, "[[ Launching MULTIPLAYER-game ]]", "\tServer: no\n"},
	};
	for (const auto& c : cases)
	{
		const std::string text = LaunchText(c.multiplayer, c.host);
		EXPECT_NE(text.find(c.heading), std::string::npos) << text;
		// Checked both ways: a server line must be there in the multiplayer cases and absent in
		// the single-player one, whose server is null.
		EXPECT_EQ(text.find("\tServer: ") != std::string::npos, c.server != nullptr) << text;
		if (c.server != nullptr)
		{
			EXPECT_NE(text.find(c.server), std::string::npos) << text;
		}
		EXPECT_NE(text.find("\tStart-date: 1700.1.1.0\n"), std::string::npos) << text;
		// Start builds the new front end before its assignment destroys the old one, so the old
		// one has to leave first.
		m_Idler->Leave();
		m_Idler.reset();
	}
}

TEST_F(FrontEndLaunchTest, TheInGameStateTakesOverTheMainLoop)
{
	Start();
	m_Idler->SetLaunchRequested();
	Frame();
	EXPECT_NE(dynamic_cast<CInGameIdler*>(m_Application->GetPendingIdler()), nullptr);
	EXPECT_EQ(m_Application->GetMouse()->GetCursor(), 1) << "the busy cursor";
	Frame();
	EXPECT_NE(dynamic_cast<CInGameIdler*>(m_Application->GetPendingIdler()), nullptr) << "asked for once";
	// This front end is held by the fixture and not by the application, so the test ends it by
	// hand; RunFrame then makes the pending idler the current one.
	m_Idler->Leave();
	m_Idler.reset();
	ASSERT_TRUE(m_Application->RunFrame());
	EXPECT_NE(dynamic_cast<CInGameIdler*>(m_Application->GetIdler()), nullptr);
	EXPECT_EQ(CGameState::GetInstance()->GetIdler(), m_Application->GetIdler());
}
