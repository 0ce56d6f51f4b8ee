/*
 * Shows messages as clickable lines in a list that opens and closes with a toggle. Add wraps the
 * text, makes one CLine per wrapped line, trims the oldest lines and refreshes the window; a click
 * finds its line again by comparing button pointers. m_Lines owns the lines while the list box
 * holds plain pointers to them, so a line has to leave the list before it is destroyed. Without a
 * log window there is no list, and messages are accepted but not kept.
 */
#include "application/MessageLog.h"

#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"

namespace
{
// The height of the text area the log's wrap measures in: no message is that long.
constexpr int LOG_WRAP_HEIGHT = 2000;

// The first row in view, truncated; -1 for a list without scroll bar.
int LogScrollPosition(const CListBox& list)
{
	const CScrollbar* bar = list.GetScrollbar();
	return bar != nullptr ? static_cast<int>(bar->GetValue()) : -1;
}

CGuiControl* LogLineButton(const CWindowHandle& line)
{
	return line.GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(line.GetWindow()->FindButton("messagelogbutton")) : nullptr;
}

void SetLogScrollPosition(CListBox& list, int position)
{
	if (CScrollbar* bar = list.GetScrollbar(); bar != nullptr && position > -1)
		bar->SetValue(static_cast<float>(position), true, true);
}
}

// One line of the log: its window and its own copy of the message.
class CMessageLog::CLine : public CWindowHandle
{
public:
	// The message is cloned because a click may come long after the caller's message has gone.
	CLine(CGuiManager& gui, const CMessageValue& message, std::string text)
		: CWindowHandle(gui, nullptr, LINE_TYPE)
		, m_Message(message.Clone())
		, m_Text(std::move(text))
	{
		if (CGuiControl* button = GetButton())
			button->SetText(m_Text, button->GetFont());
	}

	CGuiControl* GetButton() const { return LogLineButton(*this); }
	const CMessageValue& GetMessage() const { return *m_Message; }
	const std::string& GetText() const { return m_Text; }

private:
	std::unique_ptr<CMessageValue> m_Message;
	std::string m_Text;
};

CMessageLog::CMessageLog(CGuiManager& gui, CFixedWindow* bar, SettingsAction onSettings)
	: m_Gui(gui)
	, m_OnSettings(std::move(onSettings))
	, m_LineClick(SGuiHandlers{.onClick = [this](CGuiObject* button) { OnLineClicked(button); },
		  .onRightClick = [this](CGuiObject* button) { OnLineRightClicked(button); }})
	, m_ToggleClick(SGuiHandlers{.onActivate = [this] { Toggle(); }})
{
	if (gui.FindType(WINDOW_TYPE) != nullptr)
		m_Window = gui.CreateWindow(WINDOW_TYPE);
	if (m_Window != nullptr)
	{
		m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "messagelog"));
		if (auto* close = dynamic_cast<CGuiControl*>(m_Window->FindButton("closebutton")))
			close->Connect(&m_ToggleClick);
	}
	// Comes last, since SetBar ends in ShowOpenState, which hides the new window and shows the
	// bar's open button.
	SetBar(bar);
}

CMessageLog::~CMessageLog()
{
	// The order matters: the bar's button lets go of the handler, the list drops its pointers,
	// then the lines die, and only then is the window that holds the list released.
	SetBar(nullptr);
	if (m_List != nullptr)
		m_List->RemoveAllItems();
	m_Lines.clear();
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->Release();
}

std::vector<std::string> CMessageLog::Wrap(const std::string& text) const
{
	// A line the log cannot measure wraps at its newlines only.
	const CWindowHandle probe(m_Gui, nullptr, LINE_TYPE);
	// The probe is a throwaway line, made only to read the font and width that real lines have.
	CGuiControl* button = LogLineButton(probe);
	CTextEditor editor(nullptr, button != nullptr ? button->GetFont() : nullptr);
	editor.SetUncapped(true);
	editor.SetMultiLine(true);
	// A button 410 wide gives a wrap width of 400.
	const int width = button != nullptr ? UnpackPoint(button->GetSpriteSize()).x - WRAP_MARGIN : 0;
	editor.SetSize(width, LOG_WRAP_HEIGHT);
	editor.SetText(text);
	const std::string wrapped = editor.GetText();
	std::vector<std::string> lines;
	std::size_t start = 0;
	// Empty pieces are kept: "a\n\nb" gives "a", "" and "b", and a newline at the end gives a last
	// empty line.
	for (std::size_t end = wrapped.find('\n'); end != std::string::npos; end = wrapped.find('\n', start))
	{
		lines.push_back(wrapped.substr(start, end - start));
		start = end + 1;
	}
	lines.push_back(wrapped.substr(start));
	return lines;
}

bool CMessageLog::Add(const CMessageValue& message)
{
	if (m_List == nullptr)
		return true;
	// Each wrapped line carries its own copy of the message, so a click on any of them runs the
	// same action.
	for (const std::string& line : Wrap(message.GetLogText()))
		AddLine(message, line);
	Trim();
	ShowOpenState();
	return true;
}

void CMessageLog::AddLine(const CMessageValue& message, const std::string& text)
{
	auto line = std::make_unique<CLine>(m_Gui, message, text);
	if (CGuiControl* button = line->GetButton())
		button->Connect(&m_LineClick);
	// Read before the item is added, to know where the reader was.
	const int position = LogScrollPosition(*m_List);
	m_List->AddItem(line.get(), true);
	m_Lines.push_back(std::move(line));
	const int count = m_List->GetItemCount();
	const int visible = m_List->GetVisibleRows();
	// The count already includes the new line. With 50 items and 10 visible rows, a reader at row
	// 38 keeps that place (48 < 49), while one at row 39 had the end in view and is moved on to
	// the new end.
	if (visible < count && visible + position < count - 1)
		SetLogScrollPosition(*m_List, position);
	else
		m_List->ScrollToEnd();
}

void CMessageLog::Trim()
{
	while (static_cast<int>(m_Lines.size()) > LIMIT)
	{
		// The reference is valid only until the erase below, so the handler and the list item go
		// first.
		CLine& oldest = *m_Lines.front();
		if (CGuiControl* button = oldest.GetButton())
			button->Disconnect(&m_LineClick);
		const int position = LogScrollPosition(*m_List);
		m_List->RemoveItem(&oldest, true);
		// Removing the top row moves the others up by one, so a reader at row 40 goes to 39 to see
		// the same lines. From row 0 the result is -1, which SetLogScrollPosition ignores.
		if (m_List->GetVisibleRows() + position >= m_List->GetItemCount())
			m_List->ScrollToEnd();
		else
			SetLogScrollPosition(*m_List, position - 1);
		m_Lines.erase(m_Lines.begin());
	}
}

CGuiControl* CMessageLog::FindOpenButton() const
{
	return m_Bar != nullptr ? dynamic_cast<CGuiControl*>(m_Bar->FindButton("OPENbutton")) : nullptr;
}

void CMessageLog::SetBar(CFixedWindow* bar)
{
	// Must run before m_Bar changes, as the button is found through the old bar; that bar must
	// therefore still exist when SetBar is called.
	if (CGuiControl* open = FindOpenButton())
		open->Disconnect(&m_ToggleClick);
	m_Bar = bar;
	if (CGuiControl* open = FindOpenButton())
		open->Connect(&m_ToggleClick);
	ShowOpenState();
}

void CMessageLog::ShowOpenState()
{
	// The window and the bar's open button are opposites: one shows while the other is hidden.
	CGuiControl* open = FindOpenButton();
	if (m_Window != nullptr)
	{
		if (m_Open)
			m_Window->Show();
		else
			m_Window->Hide();
	}
	if (open == nullptr)
		return;
	if (m_Open)
		open->Hide();
	else
		open->Show();
}

void CMessageLog::Toggle()
{
	// Both buttons lead here, and after the first toggle further calls are ignored until
	// StartFrame.
	if (m_Toggled)
		return;
	m_Open = !m_Open;
	m_Toggled = true;
	ShowOpenState();
}

std::vector<std::string> CMessageLog::GetLines() const
{
	std::vector<std::string> lines;
	for (const auto& line : m_Lines)
		lines.push_back(line->GetText());
	return lines;
}

const CMessageLog::CLine* CMessageLog::FindLine(const CGuiObject* button) const
{
	for (const auto& line : m_Lines)
	{
		// The pointer is only compared, so a button that belongs to no line simply finds nothing.
		if (line->GetButton() == button)
			return line.get();
	}
	return nullptr;
}

void CMessageLog::OnLineClicked(const CGuiObject* button) const
{
	if (const CLine* line = FindLine(button))
		line->GetMessage().RunAction();
}

void CMessageLog::OnLineRightClicked(const CGuiObject* button) const
{
	const CLine* line = FindLine(button);
	// A message may have no type, and the action may be empty; in either case the right click does
	// nothing.
	if (line != nullptr && m_OnSettings && line->GetMessage().GetType() != nullptr)
		m_OnSettings(*line->GetMessage().GetType());
}
