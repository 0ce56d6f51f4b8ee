/*
 * Shows the lobby's chat as rows of a list box and posts what the user types. A server line enters
 * at OnChatLine, is wrapped to the font and width that MeasureRows read from a sample row, and
 * becomes one row for each piece; AddText adds its text as a single unwrapped row. Both paths then
 * drop the oldest surplus rows and scroll to the end.
 */
#include "lobbyclient/LobbyChatWindow.h"

#include "chat/ChatBuffer.h"
#include "chat/ChatLine.h"
#include "core/Log.h"
#include "core/StringUtils.h"
#include "frontend/FrontEndIdler.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiAssets.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/LobbyControls.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/MetaserverIds.h"
#include "network/Session.h"
#include "rules/Localise.h"

#include <sstream>

namespace
{
constexpr const char* CHAT_ROW_TEXT = "ChatMemberText";
constexpr const char* CHAT_EDIT_BOX = "ChatWindowEditBox";
// The height a line is wrapped in: room for any line.
constexpr int CHAT_WRAP_HEIGHT = 2000;
// A row's text is wrapped this much narrower than its box.
constexpr int CHAT_WRAP_MARGIN = 10;
}

CLobbyChatWindow::CLobbyChatWindow(CSession* session, CGuiManager& gui, const SLobbyUserRecord& user,
	CFrontEndIdler& owner)
	: CMetaserverHandler(LOBBY_CHAT_WINDOW_ID)
	, m_Session(session)
	, m_Gui(gui)
	, m_User(user)
	, m_Owner(owner)
	, m_Window(std::make_unique<CWindowHandle>(gui, &gui.GetScene(), "MetaserverChatWindow"))
{
	m_Window->Hide();
	m_Bindings.BindButton(*m_Window, "ChatSendButton", [this] { Send(); });
	m_Bindings.BindEnter(*m_Window, CHAT_EDIT_BOX, [this] { Send(); });
	m_ChatBuffer = std::make_unique<CChatBuffer>("MetaserverChatWindow", CChatBuffer::LOBBY_BUFFER_ID);
	m_ChatBuffer->SetMaxLines(BUFFER_LINES);
	m_ChatList = FindLobbyListBox(*m_Window, "MetaChat");
	MeasureRows();
}

CLobbyChatWindow::~CLobbyChatWindow()
{
	// The send actions capture this window object, so they are disconnected before its parts go.
	m_Bindings.UnbindAll();
	if (m_ChatList != nullptr)
		m_ChatList->DeleteAllItems();
}

void CLobbyChatWindow::MeasureRows()
{
	// This row exists only to be measured and is destroyed when the method returns. If it has no
	// such text box, the font stays null and WrapChatText leaves lines whole.
	CWindowHandle row(m_Gui, &m_Gui.GetScene(), ROW_TYPE);
	auto* text = row.GetWindow() != nullptr ? dynamic_cast<CTextBox*>(row.GetWindow()->Find(GUI_KIND_TEXTBOX, CHAT_ROW_TEXT)) : nullptr;
	if (text == nullptr)
		return;
	m_RowFont = FindGuiFont(m_Gui.GetGraphics(), text->GetFontName(), ROW_TYPE);
	// A text box 300 wide, for example, gives a wrapping width of 290.
	m_RowWidth = text->GetMaxWidth() - CHAT_WRAP_MARGIN;
}

void CLobbyChatWindow::Show()
{
	m_Shown = true;
	m_Window->Show();
	if (CEditBox* box = FindLobbyEditBox(*m_Window, CHAT_EDIT_BOX))
		m_Gui.SetFocus(box);
}

void CLobbyChatWindow::Hide()
{
	m_Shown = false;
	m_Window->Hide();
}

void CLobbyChatWindow::SetChannelTitle(const std::string& text)
{
	SetLobbyText(*m_Window, "MetaChatWindowTextBox", text);
}

void CLobbyChatWindow::SetListTitle(const std::string& text)
{
	SetLobbyText(*m_Window, "ChatListTextBox", text);
}

void CLobbyChatWindow::AppendRow(const std::string& text)
{
	if (m_ChatList == nullptr)
		return;
	auto* row = new CWindowHandle(m_Gui, &m_Gui.GetScene(), ROW_TYPE);
	SetLobbyText(*row, CHAT_ROW_TEXT, text);
	m_ChatList->AddItem(row, false);
}

void CLobbyChatWindow::TrimRows()
{
	// A wrapped line can add several rows at once, hence the loop: three pieces added to 499 rows
	// make 502, and the two oldest are dropped.
	while (m_ChatList != nullptr && m_ChatList->GetItemCount() > MAX_ROWS)
	{
		CWindowHandle* oldest = m_ChatList->GetRows().front();
		m_ChatList->RemoveItem(oldest, false);
		delete oldest;
	}
}

void CLobbyChatWindow::ShowListWhenInFront()
{
	if (m_ChatList == nullptr)
		return;
	// Refreshed before scrolling, so that the end reached takes in the rows just added.
	m_ChatList->Refresh();
	m_ChatList->ScrollToEnd();
	if (m_Owner.GetCurrentPanel() == CFrontEndIdler::PANEL_LOBBY && m_Shown)
		m_ChatList->Show();
	else
		m_ChatList->Hide();
}

void CLobbyChatWindow::AddText(const std::string& text)
{
	AppendRow(text);
	TrimRows();
	ShowListWhenInFront();
}

std::vector<std::string> CLobbyChatWindow::WrapChatText(const std::string& text) const
{
	// Without a measured font and a positive width the text stays in one piece.
	if (m_RowFont == nullptr || m_RowWidth <= 0)
		return {text};
	CTextEditor editor(nullptr, m_RowFont);
	editor.SetMultiLine(true);
	// The editor does the wrapping: it lays the text out in the row's width, and its text is then
	// cut at the line breaks.
	editor.SetSize(m_RowWidth, CHAT_WRAP_HEIGHT);
	editor.SetText(text);
	std::vector<std::string> pieces;
	std::istringstream lines(editor.GetText());
	for (std::string piece; std::getline(lines, piece);)
		pieces.push_back(piece);
	// An empty text yields no lines from getline, so one empty piece is added and the caller still
	// gets a row.
	if (pieces.empty())
		pieces.emplace_back();
	return pieces;
}

void CLobbyChatWindow::OnChatLine(const CChatLine& line, bool plain)
{
	CLog("lobbychatwindow", __LINE__, LOG_GAME) << "Lobby chat: " << line.GetText() << std::endl;
	// The colour code is the byte A7 and a letter. A hex escape takes in every hex digit that
	// follows, so a letter from A to F could not be written directly behind it like this Y.
	const std::string text = plain ? line.GetText() : "\xA7Y" + line.GetText();
	const std::vector<std::string> pieces = WrapChatText(text);
	// Each further piece starts with its own colour code. A coloured line in three pieces thus has
	// a yellow first row and two rows that begin white.
	for (std::size_t piece = 0; piece < pieces.size(); ++piece)
		AppendRow(piece == 0 ? pieces[piece] : "\xA7W" + pieces[piece]);
	TrimRows();
	ShowListWhenInFront();
	// The listener gets the whole line, neither wrapped nor given a colour code.
	if (plain && m_ServerLineListener)
		m_ServerLineListener(line.GetText());
}

void CLobbyChatWindow::Send()
{
	CEditBox* box = FindLobbyEditBox(*m_Window, CHAT_EDIT_BOX);
	if (box == nullptr)
		return;
	std::string text = box->GetEditor().GetRawText();
	// A text of nothing but blanks is not sent and stays in the box; past this test the text has a
	// first character to look at.
	if (StringTrim(text).empty())
		return;
	// A colour code in front would take the slash out of first place, so commands go out
	// unchanged, while "hello" is sent with the white code before it.
	if (text.front() != '/')
		text = "\xA7W" + text;
	if (m_InChannel && m_Session != nullptr)
		m_Session->PostCommand(new CLobbyMessageCommand(text, m_User.userId, m_User.name, m_User.password));
	else
		AddText(Localise("You are not in a channel."));
	// The box is emptied even when the user was in no channel and only got the notice.
	box->GetEditor().SetText(std::string());
	box->RefreshText();
}
