// The lobby client drawn on headless OpenGL: the login window, the lobby of the offline preview with its
// placeholder channels and users, a few chat lines and two listed games, and the dialog that creates a game.

#include "LobbyClientFixture.h"

#include "PixelImage.h"
#include "chat/StandardChatLine.h"
#include "metaserver/LobbyGame.h"

namespace
{
// Each test puts the lobby screen into one state, lets Picture draw it and compares the image read
// back with a reference picture from the test data folder. The front end starts with pixels on,
// since a run without them would leave nothing to compare. No server takes part: texts, chat lines
// and games are handed straight to the windows and handlers.
class LobbyClientPixelTest : public CLobbyClientFixture
{
protected:
	void SetUp() override { StartLobby(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
	CPixelImage Picture()
	{
		// What a test has just changed goes through several frames before the target is read back.
		for (int frame = 0; frame < 3; ++frame)
			Frame();
		return ReadBackTarget(*m_Application->GetGraphics()->GetDevice());
	}
};
}

TEST_F(LobbyClientPixelTest, TheLoginWindow)
{
	SetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginNameEditbox", "anna");
	SetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginPassEditbox", "s3cret");
	SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", Localise("Bad password!"));
	EXPECT_TRUE(MatchesReference(Picture(), Reference("lobby_login.png")));
}

TEST_F(LobbyClientPixelTest, TheLobbyOfTheOfflinePreview)
{
	// Without the flag, the login handler is not told of a successful login, so the screen stays
	// the plain preview.
	LogInOffline();
	CChannelHandler& channels = *m_Screen->GetChannelHandler();
	channels.GetChatWindow().SetChannelTitle("GENERAL");
	channels.GetChatWindow().AddText(Localise1("JOINED_CHANNEL", "CHAN", "GENERAL"));
	channels.GetChatWindow().OnChatLine(CStandardChatLine("Anyone for a game of the long war?", "anna"), true);
	channels.GetChatWindow().OnChatLine(CStandardChatLine("Hosting in a minute, bring your own coalition.", "bert"), false);
	CLobbyGame open(LOBBY_GAME_NORMAL, 0, SETUP_SESSION_PORT, "bert's Game", "bert", false, "", CDateTimeFields{});
	CLobbyGame unnamed(LOBBY_GAME_NORMAL, 0, SETUP_SESSION_PORT, "", "anna", false, LOBBY_GAME_PASSWORD_MARK, CDateTimeFields{});
	m_Screen->GetGameListHandler()->OnGameList({&open, &unnamed});
	// The reference shows the list with its first row activated, so this comes before the picture.
	m_Screen->GetGameListHandler()->GetList()->GetRows().front()->Activate();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("lobby_offline.png")));
}

TEST_F(LobbyClientPixelTest, TheDialogThatCreatesAGame)
{
	// Here the login handler is told that the login was taken before the dialog opens.
	LogInOffline(true);
	m_Screen->OpenCreateGame();
	SetLobbyEditText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "HostPassEditBox", "secret");
	EXPECT_TRUE(MatchesReference(Picture(), Reference("lobby_create_game.png")));
}
