// The in-game lobby of a multiplayer game: before the game runs, its players meet here. It opens the running
// game's session, shows which players have arrived, carries a chat, lets the host kick players and start once
// everybody is here, and on a client looks for the host every 5 seconds, a frame at a time.
#pragma once

#include "chat/ChatBufferListener.h"
#include "gamestate/InGameLobbyServices.h"
#include "gui/GuiEventHandler.h"
#include "network/SessionListener.h"
#include "script/Id.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChatBuffer;
class CClock;
class CCommand;
class CEditBox;
class CGameInfo;
class CGuiButton;
class CGuiObject;
class CInGameLobbyEntry;
class CListBox;
class CSession;
class CViewContext;
class CWindowHandle;

class CInGameLobby : public CId, public CInGameLobbyServices, public CSessionListener, public CChatBufferListener
{
public:
	static constexpr CIdPair LOBBY_ID{0, 38};
	static constexpr const char* WINDOW_TYPE = "ingame_lobby_window";
	static constexpr const char* CHAT_ROW_TYPE = "ingame_lobby_chat_text";
	static constexpr const char* SESSION_NAME = "ingame_session";
	// A client looks for its host this often, and each look waits this long.
	static constexpr double WAIT_SECONDS = 5.0;
	static constexpr int DISCONNECT_WAIT = 3000;
	// The game type a hosting machine answers with.
	static constexpr int HOSTED_GAME_TYPE = 6;
	// The button state of a disabled start button, and of an enabled one.
	static constexpr int START_DISABLED = 3;
	static constexpr int START_ENABLED = 0;

	// What the lobby asks of the running game's state: to take over a session, and to end the game.
	struct SOwner
	{
		std::function<void(std::unique_ptr<CSession>)> setSession;
		std::function<void()> endGame;
	};

	// The record is the start record's: its port and session name become the running game's.
	CInGameLobby(CViewContext& context, CChatBuffer& chat, std::string localPlayer, CGameInfo& record, SOwner owner);
	// Leaves the session's and the chat's listeners; the window goes.
	~CInGameLobby() override;

	void Show();
	void Hide();
	// The frame's step: a client's look for the host, and the start button.
	void Update();
	bool IsClosed() const { return m_Closed; }
	// Another program holds the game's port: nothing is hosted, the session stays the lobby's, and the lobby is not
	// to open.
	bool HasFailedToHost() const { return m_HostFailed; }
	// "startgame" has run: no more chat lines come.
	void Close();

	void OnSessionEvent(int event) override;
	void OnPlayerConnected(const std::string& name, int32_t machineId) override { PlayerArrived(name, machineId); }
	void OnPlayerDisconnected(const std::string& name, int32_t machineId) override { PlayerLeft(name, machineId); }
	bool IsAwaitingPlayer(const std::string& name) const override;
	void OnChatLine(const CChatLine& line) override;

	void PlayerArrived(const std::string& name, int32_t machineId);
	void PlayerLeft(const std::string& name, int32_t machineId);
	// The host removes the player: banned, kicked, and the country handed to the computer. The name is a copy, as
	// the player's row that may hold it goes on the way.
	void RemovePlayer(std::string name);
	// Shows the text in the chat list, wrapped to its width.
	void AddChatLine(const std::string& text);
	void OnKickClicked(CGuiObject* button);
	void OnChatEntered();
	void OnStartClicked();
	void OnBackClicked();

	CWindowHandle& GetWindow() const { return *m_Window; }
	const std::vector<std::string>& GetAwaitedNames() const { return m_Awaited; }
	// The texts of the chat list's rows, first to last.
	std::vector<std::string> GetChatTexts() const;
	const std::vector<CInGameLobbyEntry*>& GetRows() const { return m_Rows; }
	CSession* GetSession() const { return m_Session; }
	bool IsConnected() const { return m_Connected; }
	bool IsLookingForHost() const { return m_Waiting; }

private:
	void BuildRows();
	CInGameLobbyEntry* FindRow(const std::string& name) const;
	void WriteSystemLine(const char* key);
	void Post(CCommand* command);
	// Hands the lobby's session to the running game, which owns it from then on.
	void HandOverSession();
	void StartWaitForHost();
	void FinishWaitForHost(int answer);
	void ConnectToHost();
	void ReplaceFailedSession();
	std::unique_ptr<CSession> MakeSession() const;
	void UpdateStartButton();
	void OnPlayersLost();
	std::string DescribeLocal() const;
	bool IsHost() const;

	CViewContext& m_Context;
	CChatBuffer& m_Chat;
	std::string m_LocalPlayer;
	CGameInfo& m_Record;
	SOwner m_Owner;
	std::unique_ptr<CWindowHandle> m_Window;
	CListBox* m_PlayerList = nullptr;
	CListBox* m_ChatList = nullptr;
	CEditBox* m_ChatEdit = nullptr;
	CGuiButton* m_StartButton = nullptr;
	CGuiButton* m_BackButton = nullptr;
	CGuiEventHandler m_KickHandler;
	CGuiEventHandler m_ChatHandler;
	CGuiEventHandler m_StartHandler;
	CGuiEventHandler m_BackHandler;
	std::vector<std::string> m_Awaited;
	std::vector<CInGameLobbyEntry*> m_Rows;
	std::unique_ptr<CClock> m_Clock;
	// The session until it is handed to the running game; then only looked at.
	std::unique_ptr<CSession> m_OwnSession;
	CSession* m_Session = nullptr;
	bool m_Connected = false;
	bool m_Closed = false;
	bool m_HostFailed = false;
	bool m_Waiting = false;
	bool m_ChatListening = false;
};
