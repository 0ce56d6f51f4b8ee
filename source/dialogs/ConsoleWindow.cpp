/*
 * Ties together the console's input line, its history file and its output list. Return in the edit
 * box leads to OnCommand, which clears the box, records the line and, outside multiplayer, passes
 * its words to the command list; the reply is cut into lines, coloured and appended. The running
 * state hands its keys to HandleKey. The window, edit box and list may each be missing, so they
 * are tested before use. m_Lines owns the output entries and the list holds plain pointers, so an
 * entry must leave the list before it is destroyed.
 */
#include "dialogs/ConsoleWindow.h"

#include <algorithm>
#include <utility>

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "dialogs/ConsoleEntry.h"
#include "dialogs/ConsoleHandlers.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/WindowsBelowLine.h"

namespace
{
// The colour marks of a reply: white for success, red for failure, then back to the box's colour.
std::string ConsoleColoured(const std::string& text, bool success)
{
	return std::string("\xA7") + (success ? "W" : "R") + text + "\xA7!";
}

// The key codes that open and close the console.
bool IsToggleCharacter(int keyCode, bool backQuoteToggles)
{
	// Only the low byte is compared, so a section sign that was sign-extended to a negative int
	// still matches as 0xA7.
	const auto low = static_cast<unsigned char>(keyCode & 0xFF);
	return low == CConsoleWindow::TOGGLE_SECTION || (backQuoteToggles && low == CConsoleWindow::TOGGLE_BACKQUOTE);
}
}

CConsoleWindow::CConsoleWindow(CGuiManager& gui, CScene* parent, CWindowsBelowLine* belowLine)
	: m_Gui(gui)
	, m_Parent(parent)
	, m_BelowLine(belowLine)
	, m_EnterListener(this, nullptr, nullptr, nullptr, &CConsoleWindow::OnCommand)
{
	// When no window can be made, the edit box and list stay null too, while history and commands
	// are still set up.
	m_Window = gui.CreateWindow("console_wnd", parent);
	if (m_Window != nullptr)
	{
		m_Edit = dynamic_cast<CEditBox*>(m_Window->FindChild("console_edit"));
		m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "console_list"));
		m_Window->Hide();
	}
	if (m_Edit != nullptr)
	{
		m_Edit->GetEditor().Connect(&m_EnterListener);
		// A line recalled from the history stays for the player to go on with.
		m_Edit->SetSelectsGivenText(false);
		// The toggle characters are barred from the box, so the key that closes the console leaves
		// no mark in the line.
		m_Edit->AddRejectedChar(static_cast<char>(TOGGLE_SECTION));
		m_Edit->AddRejectedChar(static_cast<char>(TOGGLE_BACKQUOTE));
	}
	ReadHistory();
	m_Commands.RegisterCommands();
}

CConsoleWindow::~CConsoleWindow()
{
	CConsoleHandlers::CloseCommandWindow();
	// The list is emptied before m_Lines destroys the entries it points to.
	if (m_List != nullptr)
		m_List->RemoveAllItems();
	m_Lines.clear();
	// The listener is a member and dies with this object, so the editor must let go of it, and
	// does so before the window holding the edit box is released.
	if (m_Edit != nullptr)
		m_Edit->GetEditor().Disconnect(&m_EnterListener);
	if (m_Window != nullptr)
		m_Window->Release();
}

void CConsoleWindow::Show()
{
	// Set even without a window, so IsOpen and the key handling still follow the toggles.
	m_Open = true;
	if (m_Window == nullptr)
		return;
	if (m_BelowLine != nullptr)
		m_BelowLine->Place(*m_Window);
	else
		m_Window->PlaceBelow(0);
	m_Window->BringToFront();
	m_Window->Show();
	if (m_Edit != nullptr)
		m_Edit->RequestFocus();
}

void CConsoleWindow::Hide()
{
	m_Open = false;
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CConsoleWindow::Update()
{
	// Focus is taken only when nothing else holds it, so another focused control is not robbed of
	// the keyboard.
	if (m_Open && m_Edit != nullptr && m_Gui.GetFocus() == nullptr)
		m_Edit->RequestFocus();
}

bool CConsoleWindow::ClosesOn(int keyCode, int message) const
{
	// Escape counts with any message, a toggle character only as a typed character. The back-quote
	// always counts here, whatever HandleKey is told to allow.
	return m_Open && (keyCode == KEY_ESCAPE || (message == MSG_CHAR && IsToggleCharacter(keyCode, true)));
}

bool CConsoleWindow::HandleKey(CInputEvent& event, bool backQuoteToggles)
{
	if (event.m_isKey == 0 || event.m_handled)
		return false;
	const CKeyPress press(event.m_keyCode, event.m_message);
	if (m_Open && press.IsUpArrow())
		HistoryOlder();
	else if (m_Open && press.IsDownArrow())
		HistoryNewer();
	else if (m_Open && event.m_keyCode == KEY_ESCAPE)
	{
		// Only the key-down closes; another Escape message that arrives while the console is open
		// is taken without effect.
		if (event.m_message == MSG_KEY_DOWN)
			Hide();
	}
	else if (IsToggleCharacter(event.m_keyCode, backQuoteToggles))
	{
		if (m_Open)
			Hide();
		else
			Show();
	}
	else
		return false;
	// Reached by each branch that takes the key, even when an arrow finds no further line.
	event.SetHandled();
	return true;
}

void CConsoleWindow::HistoryOlder()
{
	// Cursor -1 means no line is recalled and 0 is the newest. With three lines it stops at 2;
	// with none, the cast to int makes the limit -1, so the method returns instead of wrapping
	// round.
	if (m_HistoryCursor >= static_cast<int>(m_History.size()) - 1)
		return;
	++m_HistoryCursor;
	SetEditText(*std::next(m_History.begin(), m_HistoryCursor));
}

void CConsoleWindow::HistoryNewer()
{
	if (m_HistoryCursor < 0)
		return;
	--m_HistoryCursor;
	// Stepping past the newest line, from 0 to -1, leaves the input empty.
	SetEditText(m_HistoryCursor < 0 ? std::string() : *std::next(m_History.begin(), m_HistoryCursor));
}

void CConsoleWindow::AddOutputLine(const std::string& text)
{
	m_Lines.push_back(std::make_unique<CConsoleEntry>(m_Gui, m_Parent, text));
	if (m_List != nullptr)
		m_List->AddItem(m_Lines.back().get(), true);
	// The 101st line pushes out the oldest, which leaves the list before erase destroys it.
	if (static_cast<int>(m_Lines.size()) > MAX_LINES)
	{
		if (m_List != nullptr)
			m_List->RemoveItem(m_Lines.front().get(), true);
		m_Lines.erase(m_Lines.begin());
	}
	if (m_List == nullptr)
		return;
	m_List->Refresh();
	m_List->ScrollToEnd();
	// Showing an open console again places it anew and brings it to the front.
	if (m_Open)
		Show();
}

void CConsoleWindow::OnCommand()
{
	const std::string line = StringTrim(GetEditText());
	SetEditText(std::string());
	// Recorded before the multiplayer test, so a refused line can be recalled as well.
	RecordLine(line);
	const CIdlerServices* state = CGameState::GetInstance()->GetIdler();
	if (state != nullptr && state->IsMultiplayer())
	{
		AddOutputLine("No cheats in MP");
		return;
	}
	ShowReply(m_Commands.Execute(StringSplit(line, ' ')));
}

void CConsoleWindow::ShowReply(const CConsoleResult& reply)
{
	// Each piece gets its own colour marks because each becomes a separate entry.
	for (const std::string& piece : StringSplit(reply.text, '\n'))
		AddOutputLine(ConsoleColoured(piece, reply.success));
}

std::string CConsoleWindow::GetEditText() const
{
	return m_Edit != nullptr ? m_Edit->GetEditor().GetText() : std::string();
}

void CConsoleWindow::SetEditText(const std::string& text)
{
	if (m_Edit == nullptr)
		return;
	m_Edit->GetEditor().SetText(text);
	m_Edit->RefreshText();
}

std::vector<std::string> CConsoleWindow::GetOutputLines() const
{
	std::vector<std::string> lines;
	for (const auto& entry : m_Lines)
		lines.push_back(entry->GetText());
	return lines;
}

void CConsoleWindow::ReadHistory()
{
	if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(HISTORY_FILE))
		return;
	CByteBuffer bytes;
	try
	{
		// A failed read or a CFileException leaves the history empty, and the console works on
		// without it.
		CVfsFile file(HISTORY_FILE, FILE_BINARY, false, "rb");
		if (!file.ReadAll(bytes))
			return;
	}
	catch (const CFileException&)
	{
		return;
	}
	std::string text(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
	if (text.empty())
		return;
	// WriteHistory ends each line with a newline; the last one is dropped so that it cannot count
	// as an extra empty line.
	if (text.back() == '\n')
		text.pop_back();
	for (std::string line : StringSplit(text, '\n'))
	{
		// A file edited elsewhere may end its lines in "\r\n".
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		// The file runs from oldest to newest, so pushing to the front turns a, b, c into c, b, a.
		m_History.push_front(line);
	}
	// Shortening cuts the oldest lines at the back; the minimum keeps resize from padding a short
	// history with empty ones.
	m_History.resize(std::min<std::size_t>(m_History.size(), MAX_HISTORY));
	m_HistoryCursor = -1;
}

void CConsoleWindow::RecordLine(const std::string& line)
{
	m_History.push_front(line);
	if (static_cast<int>(m_History.size()) > MAX_HISTORY)
		m_History.pop_back();
	// Browsing starts afresh, so the next up arrow recalls the line just entered.
	m_HistoryCursor = -1;
	WriteHistory();
}

void CConsoleWindow::WriteHistory() const
{
	if (!CVirtualFileSystem::IsStarted())
		return;
	std::string text;
	// Written from oldest to newest, the order ReadHistory expects.
	for (auto line = m_History.rbegin(); line != m_History.rend(); ++line)
		text += *line + "\n";
	// The file is replaced whole or not at all; a user folder that cannot be written costs the new lines only.
	std::string error;
	CWholeFile::Write(HISTORY_FILE, text, error);
}
