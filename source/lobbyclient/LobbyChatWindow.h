// The lobby's chat ("MetaserverChatWindow"): the lines of the channel the user is in, which the
// server sends to its fixed engine id, and the edit box and button that send what the user types.
#pragma once

#include "lobbyclient/LobbyBindings.h"
#include "lobbyclient/LobbyUserRecord.h"
#include "metaserver/MetaserverHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CChatBuffer;
class CFont;
class CFrontEndIdler;
class CGuiManager;
class CListBox;
class CSession;
class CWindowHandle;

class CLobbyChatWindow : public CMetaserverHandler
{
public:
	// The lines a view of the lobby's chat buffer shows.
	static constexpr int BUFFER_LINES = 30;
	// The chat list keeps at most this many rows, dropping the oldest.
	static constexpr int MAX_ROWS = 500;
	static constexpr const char* ROW_TYPE = "chat_message";

	CLobbyChatWindow(CSession* session, CGuiManager& gui, const SLobbyUserRecord& user, CFrontEndIdler& owner);
	~CLobbyChatWindow() override;

	// Shows the window and gives its edit box the keyboard.
	void Show();
	void Hide();
	void SetChannelTitle(const std::string& text);
	void SetListTitle(const std::string& text);
	// A line of its own, as it is.
	void AddText(const std::string& text);
	// A line of the channel, wrapped to the row's width; yellow unless plain. A plain line is the server's
	// own word, which the listener hears too.
	void OnChatLine(const CChatLine& line, bool plain) override;
	// Who hears the server's lines, for a dialog that hides the chat; none when empty.
	void SetServerLineListener(std::function<void(const std::string&)> listener) { m_ServerLineListener = std::move(listener); }
	// Posts the typed text to the channel; a text that is no slash command is sent white.
	void Send();
	// The text cut into the pieces of the row's width.
	std::vector<std::string> WrapChatText(const std::string& text) const;

	void SetInChannel() { m_InChannel = true; }
	bool IsInChannel() const { return m_InChannel; }
	bool IsShown() const { return m_Shown; }
	CListBox* GetChatList() const { return m_ChatList; }
	// The lobby's chat buffer, under its fixed engine id; the lobby's lines go to the list itself.
	CChatBuffer& GetChatBuffer() const { return *m_ChatBuffer; }
	CWindowHandle& GetWindow() const { return *m_Window; }

private:
	void AppendRow(const std::string& text);
	void TrimRows();
	void ShowListWhenInFront();
	// The font and width of a row's text, which lines are wrapped to.
	void MeasureRows();

	CSession* m_Session;
	CGuiManager& m_Gui;
	SLobbyUserRecord m_User;
	CFrontEndIdler& m_Owner;
	std::unique_ptr<CWindowHandle> m_Window;
	CListBox* m_ChatList = nullptr;
	CLobbyBindings m_Bindings;
	std::unique_ptr<CChatBuffer> m_ChatBuffer;
	CFont* m_RowFont = nullptr;
	int m_RowWidth = 0;
	bool m_Shown = false;
	bool m_InChannel = false;
	std::function<void(const std::string&)> m_ServerLineListener;
};
