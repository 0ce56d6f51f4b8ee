// The lobby's game list and its dialogs: which games are listed and how, the info of the selected game, the
// default name of a new game, the server's answer in the dialog that creates a game, joining a game with and
// without a password, and the offline preview's dialogs.

#include "LobbyClientFixture.h"

#include "chat/StandardChatLine.h"
#include "frontend/NetworkRole.h"
#include "gui/Choice.h"
#include "metaserver/AnnounceCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"

#include <memory>

namespace
{
// Feeds the lobby's game list with games built here in place of a server's reply, then selects,
// joins or announces them and checks the windows, the posted command and the network settings that
// result. The path of a join runs from OnGameList through a selected row to Join, which either
// fills the settings at once or opens the password dialog. OnGameList receives plain pointers, so
// each test keeps the owning pointers for as long as it works with the list. The screen holds the
// dialogs and the chosen game, while the handler holds the list and its info window.
class GameListHandlerTest : public CLobbyClientFixture
{
protected:
	void SetUp() override { StartLobby(false); }
	CGameListHandler& Games() const { return *m_Screen->GetGameListHandler(); }
	// An empty password makes an open game; the tests pass LOBBY_GAME_PASSWORD_MARK for a locked
	// one. The status is set afterwards, as the constructor takes none.
	static std::unique_ptr<CLobbyGame> Game(const std::string& name, int32_t status, const std::string& password = "")
	{
		auto game = std::make_unique<CLobbyGame>(LOBBY_GAME_NORMAL, 0x7F000002u, SETUP_SESSION_PORT, name, "anna", false,
			password, CDateTimeFields{});
		game->SetStatus(status);
		return game;
	}
	std::vector<std::string> Listed() const
	{
		std::vector<std::string> names;
		for (CWindowHandle* row : Games().GetList()->GetRows())
			names.push_back(GetLobbyText(*row, "button_text"));
		return names;
	}
	// The index counts from zero and is not checked, so the list must be filled before a row is
	// selected.
	void Select(int row) const { Games().GetList()->GetRows()[static_cast<std::size_t>(row)]->Activate(); }
};
}

TEST_F(GameListHandlerTest, OnlyNewAndPubliclySavedGamesAreListedInTheServersOrder)
{
	LogInOffline(true);
	std::vector<std::unique_ptr<CLobbyGame>> games;
	const char* names[] = {"saved", "", "running", "new", "finished", "stored", "lobby saved"};
	// Matched to the names by position: entries 0, 1 and 3 pass, the second of them with an empty
	// name that is shown as "...". A lobby save that is not public stays out.
	const int32_t statuses[] = {LOBBY_GAME_PUBL_SAVED_LOBBY, LOBBY_GAME_NEW, LOBBY_GAME_RUNNING, LOBBY_GAME_NEW,
		LOBBY_GAME_FINNISHED, LOBBY_GAME_SAVED, LOBBY_GAME_SAVED_LOBBY};
	std::vector<CLobbyGame*> reply;
	for (std::size_t game = 0; game < std::size(names); ++game)
	{
		games.push_back(Game(names[game], statuses[game]));
		// The pointer stays valid when the vector of owners grows, because only the owners move
		// and not the games.
		reply.push_back(games.back().get());
	}
	Games().OnGameList(reply);
	EXPECT_EQ(Listed(), (std::vector<std::string>{"saved", "...", "new"}));
	// A reply replaces the list instead of adding to it, so an empty one clears it.
	Games().OnGameList({});
	EXPECT_TRUE(Listed().empty());
}

TEST_F(GameListHandlerTest, TheSelectedGameShowsItsCreatorAndDate)
{
	LogInOffline(true);
	// With no game selected the box still shows the whole sentence, with both values blank.
	const std::string empty = Localise2("METASERVER_GAME_INFO", "CREATOR", "", "DATE", "");
	EXPECT_EQ(GetLobbyText(Games().GetInfoWindow(), "GameInfoBox"), empty);
	auto game = Game("Skirmish", LOBBY_GAME_NEW);
	game->SetDateTime(CDateTimeFields{2026, 12, 15, 2, 30});
	Games().OnGameList({game.get()});
	Select(0);
	// The date is compared through the game's own text, so this test does not fix its format.
	EXPECT_EQ(GetLobbyText(Games().GetInfoWindow(), "GameInfoBox"),
		Localise2("METASERVER_GAME_INFO", "CREATOR", "anna", "DATE", game->GetDateTimeText()));
}

TEST_F(GameListHandlerTest, ANewGameIsNamedAfterItsCreator)
{
	LogInOffline(true);
	m_Screen->OpenCreateGame();
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME));
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_MAIN));
	// The name is built from the login's user, lumo, and not from anything typed.
	EXPECT_EQ(GetLobbyEditText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "HostEditBox"), "lumo's Game");
	m_Screen->CloseDialogs();
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME));
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_MAIN));
}

TEST_F(GameListHandlerTest, AnnouncingPostsTheGameAndKeepsTheDialogOpen)
{
	LogInOffline(true);
	CountExecuted<CAnnounceCommand>();
	m_Screen->OpenCreateGame();
	m_Screen->AnnounceGame();
	UpdateLobby();
	const auto& sent = CCountedLobbyCommand<CAnnounceCommand>::Seen();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent.back()->GetGame().GetName(), "lumo's Game");
	EXPECT_EQ(sent.back()->GetGame().GetCreator(), "lumo");
	EXPECT_FALSE(sent.back()->GetGame().HasPassword()) << "the password box is not checked";
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME)) << "until the server answers";
}

// The server refuses an announcement with a line of its own: the dialog shows it, as the chat behind the dialog is
// hidden.
TEST_F(GameListHandlerTest, AServersLineShowsInTheDialogThatCreatesAGame)
{
	LogInOffline(true);
	CLobbyChatWindow& chat = m_Screen->GetChannelHandler()->GetChatWindow();
	// The text is read anew at each call, so the same helper serves before and after the dialog is
	// opened again.
	const auto shown = [&] { return GetLobbyText(Window(CMetaserverScreen::WINDOW_CREATE_GAME), "CreateGameResultText"); };
	// This line has the same form as the refusal below, without an author and plain, so only its
	// time keeps it out of the dialog.
	chat.OnChatLine(CStandardChatLine("before", ""), true);
	m_Screen->OpenCreateGame();
	EXPECT_EQ(shown(), "") << "a line from before the dialog opened";
	chat.OnChatLine(CStandardChatLine("hello", "anna"), false);
	EXPECT_EQ(shown(), "") << "a user's line";
	chat.OnChatLine(CStandardChatLine(OpenGamesRefusal(10), ""), true);
	EXPECT_EQ(shown(), OpenGamesRefusal(10));
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME));
	m_Screen->CloseDialogs();
	// Opening the dialog again clears the refusal, so an old answer is not taken for one to the
	// next attempt.
	m_Screen->OpenCreateGame();
	EXPECT_EQ(shown(), "");
}

TEST_F(GameListHandlerTest, AGameWithoutAPasswordIsJoinedAtOnceAndOneWithAPasswordAsksForIt)
{
	LogInOffline(true);
	auto open = Game("open", LOBBY_GAME_NEW);
	auto locked = Game("locked", LOBBY_GAME_NEW, LOBBY_GAME_PASSWORD_MARK);
	Games().OnGameList({open.get(), locked.get()});

	Select(1);
	Games().Join();
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD));
	ASSERT_NE(m_Screen->GetChosenGame(), nullptr);
	// Emptying the list while the password dialog is open stands for a refresh that drops the
	// chosen game.
	Games().OnGameList({});
	EXPECT_EQ(m_Screen->GetChosenGame()->GetName(), "locked") << "the screen keeps its own copy";
	m_Screen->CloseDialogs();

	// The list was emptied above, so it needs its rows back before one can be selected.
	Games().OnGameList({open.get(), locked.get()});
	Select(0);
	Games().Join();
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD));
	const CGameInfo& info = m_Idler->GetNetworkGameSettings().GetGameInfo();
	EXPECT_EQ(info.GetSessionName(), "LobbySession");
	EXPECT_EQ(info.GetGameName(), "open");
	EXPECT_EQ(info.GetAddress(), 0x7F000002u);
	// The game was built with SETUP_SESSION_PORT, but the settings must hold what
	// GetSetupSessionPort returns.
	EXPECT_EQ(info.GetPort(), GetSetupSessionPort()) << "the game's shifted setup port";
	EXPECT_EQ(info.GetType(), 7);
	// The client role shows in three places that have to agree: the basic type here, the host flag
	// and the global network role below.
	EXPECT_EQ(info.GetBasicType(), BASIC_TYPE_CLIENT);
	EXPECT_TRUE(info.GetJoinPassword().empty());
	EXPECT_FALSE(m_Idler->GetNetworkGameSettings().IsHost());
	EXPECT_EQ(m_Idler->GetNetworkGameSettings().GetPlayerName(), "lumo");
	EXPECT_EQ(GetNetworkRole(), NETWORK_ROLE_CLIENT);
}

TEST_F(GameListHandlerTest, TheOfflinePreviewsDialogsDoNothingButOpenAndClose)
{
	LogInOffline();
	CountExecuted<CAnnounceCommand>();
	Games().Refresh();
	EXPECT_TRUE(Listed().empty());
	m_Screen->OpenCreateGame();
	m_Screen->AnnounceGame();
	UpdateLobby();
	// Unlike after a login, announcing closes the dialog at once, since no answer will come.
	EXPECT_FALSE(IsShown(CMetaserverScreen::WINDOW_CREATE_GAME));
	EXPECT_EQ(Executed<CAnnounceCommand>(), 0);
	// Nothing is listed or selected, yet the preview opens the password dialog, so the screen has
	// to cope with a chosen game that is null.
	Games().Join();
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD));
	EXPECT_EQ(m_Screen->GetChosenGame(), nullptr);
	m_Screen->JoinWithPassword();
	EXPECT_TRUE(IsShown(CMetaserverScreen::WINDOW_JOIN_PASSWORD)) << "no game to compare with";
}
