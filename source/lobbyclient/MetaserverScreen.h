// The lobby client, front-end panel 5: the login to the lobby server of the settings (or the offline
// preview), the lobby's channels, chat and game list once logged in, the keep-alive while it is shown,
// hosting and joining lobby games, and the way back to the multiplayer menu.
#pragma once

#include "frontend/FrontEndPanel.h"
#include "lobbyclient/LobbyBindings.h"
#include "lobbyclient/LoginListener.h"
#include "network/GameInfo.h"
#include "network/SessionListener.h"

#include <array>
#include <memory>
#include <string>

class CChannelHandler;
class CClock;
class CConnectionLostHandler;
class CGameInfo;
class CGameListHandler;
class CGuiManager;
class CHostGameHandler;
class CLobbyGame;
class CLobbyLaunch;
class CMetaserverLoginHandler;
class CSession;
class CWindowHandle;

class CMetaserverScreen : public CLoginListener, public CSessionListener, public CFrontEndPanel
{
public:
	enum EWindow
	{
		WINDOW_MAIN_LOGIN,
		WINDOW_LOGIN,
		WINDOW_MAIN,
		WINDOW_CREATE_GAME,
		WINDOW_JOIN_PASSWORD,
		WINDOW_CONNECTION_FAILED,
		WINDOW_NETWORK_INFO,
		WINDOW_COUNT,
	};
	static constexpr const char* WINDOW_TYPES[WINDOW_COUNT] = {"MetaseverMainLoginWindow", "MetaserverLoginWindow",
		"MetaseverMainWindow", "CreateMetaGameWindow", "JoinGamePassword", "ConnectionFailedWindow", "NetworkInfoWindow"};
	// How long a login waits for the lobby server to answer (seconds).
	static constexpr double CONNECT_SECONDS = 5.0;
	// A keep-alive goes out once more than this passed since the last one (seconds).
	static constexpr double KEEP_ALIVE_SECONDS = 10.0;
	// The game type the lobby server answers the connection query with.
	static constexpr int LOBBY_SERVER_GAME_TYPE = 4;
	static constexpr int NORMAL_CURSOR = 0;
	static constexpr int BUSY_CURSOR = 1;

	// The front end makes the screen as its panel 5; the lobby's commands become readable.
	static void Install();

	explicit CMetaserverScreen(CFrontEndIdler& owner);
	~CMetaserverScreen() override;

	void Activate() override {}
	// The lobby when logged in, else the login window with the last player's name.
	void Open() override;
	void Close() override { HideAll(); }
	// Steps a login's wait for the server and a join's wait for the game's host; closes the connection of a refused
	// login.
	void Frame() override;
	// The keep-alive, also while another panel (the game-setup screen of a lobby game) is shown.
	void KeepUp() override;

	void OnLoginResult() override;
	// The session lost its server: back to the login window.
	void OnSessionEvent(int event) override;

	// The login button: the offline preview, or a connection to the lobby server and the login.
	void Login();
	// Back to the multiplayer menu, logged out.
	void Leave();
	// The server no longer knows this login.
	void OnConnectionLost();
	void ShowLobby();
	void HideAll();

	// The game dialogs. While the dialog that creates a game is open, the server's lines show in it
	// too: the chat that shows them is hidden, and the server answers an announcement it refuses so.
	void OpenCreateGame();
	void CloseDialogs();
	void AnnounceGame();
	void OnServerLine(const std::string& text);
	// The announced game is hosted and its setup opens; when a port of the game is taken the game-creation dialog says
	// so and the game leaves the lobby's list.
	void HostAnnouncedGame(const CLobbyGame& game);
	// A listed game to join (none in the offline preview): at once without a password, else after
	// the password dialog.
	void ChooseGame(const CLobbyGame* game);
	// Joins the chosen game with the typed password: the wait for its host is taken a frame at a time, then the host
	// checks the password; what went wrong shows in the password box.
	void JoinWithPassword();
	// Joins a game without a password through the multiplayer menu, which connects and takes up the guest's role.
	void JoinListedGame(const CLobbyGame& game);

	CWindowHandle& GetWindow(EWindow window) const { return *m_Windows[window]; }
	CSession* GetLobbySession() const { return m_LobbySession.get(); }
	CMetaserverLoginHandler* GetLoginHandler() const { return m_LoginHandler.get(); }
	CChannelHandler* GetChannelHandler() const { return m_ChannelHandler.get(); }
	CGameListHandler* GetGameListHandler() const { return m_GameListHandler.get(); }
	CHostGameHandler* GetHostGameHandler() const { return m_HostGameHandler.get(); }
	bool IsOffline() const { return m_Offline; }
	bool IsConnecting() const { return m_Connecting; }
	// A join with a password waits for the game's host.
	bool IsJoining() const { return m_Joining != nullptr; }
	const std::string& GetUserName() const { return m_UserName; }
	const CLobbyGame* GetChosenGame() const { return m_ChosenGame.get(); }
	bool LaunchHostedGame() override;

private:
	void BindControls();
	void SetCursor(int cursor);
	// The login window over the lobby's backdrop.
	void ShowLoginWindow();
	void SetResultText(const std::string& text);
	// The session becomes the screen's, and the application's too when shared.
	void ReplaceLobbySession(std::unique_ptr<CSession> session, bool shared = true);
	void StepConnect();
	void FinishConnect();
	// The join with a password: a step of the wait for the host, then the connection once the host answered.
	void StepJoin();
	void FinishJoin(std::unique_ptr<CSession> session);
	void StartLoginHandler();
	void EnterLobby();
	void LoggedIn();
	void LoggedInOffline();
	void DropLobbyHandlers();
	void ShowLostConnection();
	void SendKeepAlive();
	// The joined game becomes the lobby session's game and the front end's network game.
	void HandOverJoinedGame(const CLobbyGame& game, const CGameInfo& record);
	// The record of a session that joins the listed game on the game's setup port.
	CGameInfo MakeJoinedGameInfo(const CLobbyGame& game) const;

	CGuiManager* m_Gui;
	CLobbyBindings m_Bindings;
	std::array<std::unique_ptr<CWindowHandle>, WINDOW_COUNT> m_Windows;
	std::unique_ptr<CSession> m_LobbySession;
	std::unique_ptr<CMetaserverLoginHandler> m_LoginHandler;
	std::unique_ptr<CChannelHandler> m_ChannelHandler;
	std::unique_ptr<CGameListHandler> m_GameListHandler;
	std::unique_ptr<CHostGameHandler> m_HostGameHandler;
	std::unique_ptr<CConnectionLostHandler> m_ConnectionHandler;
	// The handler that reported a lost login, kept until its call has returned.
	std::unique_ptr<CConnectionLostHandler> m_RetiredConnectionHandler;
	std::unique_ptr<CClock> m_Clock;
	std::unique_ptr<CLobbyGame> m_ChosenGame;
	std::unique_ptr<CLobbyLaunch> m_Launch;
	// The session of a join with a password while it waits for the game's host, and the game it joins.
	std::unique_ptr<CSession> m_Joining;
	CGameInfo m_JoiningRecord;
	bool m_Offline = false;
	bool m_Connecting = false;
	// The server refused the login: the connection, of no more use, is closed at the next frame.
	bool m_CloseRefusedSession = false;
	double m_ConnectStart = 0.0;
	double m_LastKeepAlive = 0.0;
	std::string m_UserName;
	std::string m_Password;
	// What the login button read, for the login once the server answered.
	std::string m_TypedName;
	std::string m_TypedPassword;
	// The digest of the password the game being announced was given.
	std::string m_AnnouncedPasswordDigest;
};
