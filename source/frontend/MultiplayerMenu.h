// The front end's multiplayer menu: host a game on this machine, join one by its address or from a scan of the
// local network, or go to the lobby server. Every join goes through one connection step, shown as the lines of a
// connection log, which hands over to the game-setup screen; the wait for the host is taken a frame at a time, so
// the window stays live and "back" can give up.
#pragma once

#include "frontend/FrontEndPanel.h"
#include "network/GameInfo.h"
#include "network/SessionListener.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CEditBox;
class CFixedWindow;
class CGuiControl;
class CGuiEventHandler;
class CListBox;
class CSession;
class CSessionSwitch;
class CWindowHandle;

class CMultiplayerMenu : public CFrontEndPanel, public CSessionListener
{
public:
	static constexpr const char* MENU_WINDOW = "multiplayer_menu";
	static constexpr const char* LOG_WINDOW = "multiplayer_connect_menu";
	static constexpr const char* NAMING_WINDOW = "naming_window";
	static constexpr const char* LOG_LINE_WINDOW = "connection_log_text";
	static constexpr const char* SESSION_NAME = "LobbySession";
	static constexpr const char* INITIAL_SESSION_NAME = "InitialSession";
	// How long a join waits for the host to answer.
	static constexpr double CONNECT_WAIT_SECONDS = 5.0;
	// The game types of a hosted game and of a joining machine; a scan lists hosted games.
	static constexpr int32_t HOSTED_GAME_TYPE = 6;
	static constexpr int32_t JOINING_GAME_TYPE = 7;
	// How long leaving a host may wait for its confirmation (milliseconds).
	static constexpr int DISCONNECT_WAIT = 3000;

	// Makes its three windows, hidden, and binds their buttons.
	explicit CMultiplayerMenu(CFrontEndIdler& owner);
	~CMultiplayerMenu() override;

	void Activate() override {}
	// The menu shows with the last player name; with a lobby login the lobby's chosen game is joined at once.
	void Open() override;
	void Close() override;
	// Refreshes the scanned games and steps a connection attempt.
	void Frame() override;
	// The joined game is ready: the game-setup screen opens, unless the name is taken.
	void OnSessionEvent(int event) override;

	void OpenHostDialog();
	void OpenJoinDialog();
	void CloseNamingWindow();
	void HostGame();
	void JoinByAddress();
	// Joins the selected scanned game; nothing without a selection.
	void JoinSelectedGame();
	void ToggleScan();
	void Back();
	void GoToLobbyServer();
	void BackFromLog();
	// Joins the game of the front end's network settings: the wait for its host begins.
	void Connect();
	// A session other than the fresh local one is left and replaced by it.
	void ResetSession();

	bool IsConnecting() const { return m_Connecting; }
	CFixedWindow* GetMenuWindow() const;
	CFixedWindow* GetLogWindow() const;
	CFixedWindow* GetNamingWindow() const;
	// The texts of the connection log, first to last.
	std::vector<std::string> GetLogLines() const;
	// The games the "games" list shows, in order.
	std::vector<CGameInfo> GetListedGames() const;

	// The fresh local session the menus leave the application with.
	static std::unique_ptr<CSession> MakeInitialSession();

private:
	void Bind(CFixedWindow* window, const char* control, std::function<void()> action);
	// Binds the naming window's "ok_host_button" to the action, with its text.
	void BindNamingButton(void (CMultiplayerMenu::*action)(), const char* textKey);
	void ShowMenu(bool menu);
	void SetScanText(const char* key);
	void StopScan();
	void UpdateFoundGames();
	// The rest of the connection once the wait for the host is over.
	void FinishConnect(int answer);
	// The join ends without the game: the log tells why and the session and role from before it come back.
	void FailConnect(const char* key);
	// A join under way or ended is left; the session and role it began from come back.
	void SwitchBackFromJoin();
	void AddLogLine(const char* key);
	void UseSession(std::unique_ptr<CSession> session);
	CSession* GetSession() const;
	CGameInfo MakeSessionRecord(const std::string& address, const std::string& gameName, int32_t type,
		int32_t basicType, bool withVersion) const;
	std::string GetPlayerName() const;
	// A game is hosted or joined under a player's name (the game has no player without one): false, with the name
	// box focused, while it is blank.
	bool AskForPlayerName();
	void SetCursor(int index);

	std::unique_ptr<CWindowHandle> m_Menu;
	std::unique_ptr<CWindowHandle> m_Log;
	std::unique_ptr<CWindowHandle> m_Naming;
	CListBox* m_Games = nullptr;
	CListBox* m_LogList = nullptr;
	CEditBox* m_PlayerName = nullptr;
	CEditBox* m_NameEdit = nullptr;
	std::vector<std::pair<CGuiControl*, std::unique_ptr<CGuiEventHandler>>> m_Bound;
	CGuiControl* m_NamingButton = nullptr;
	std::unique_ptr<CGuiEventHandler> m_NamingHandler;
	std::vector<CGameInfo> m_FoundGames;
	// The join under way, from the session and role before it.
	std::unique_ptr<CSessionSwitch> m_Join;
	bool m_Connecting = false;
};
