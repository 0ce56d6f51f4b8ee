/*
 * Copies chat lines into a second list over the map, on top of what the base chat window does with
 * them. Messages and notices go to the base class first and then to AddLine, which wraps them into
 * rows and stamps each with the clock; Update takes the oldest row away once its stamp has aged
 * out. m_Rows and m_Stamps run in parallel and m_List holds the same rows, so the three must
 * change together. Without a window or list, lines are dropped here and reach only the base class.
 */
#include "dialogs/OnScreenChat.h"

#include <cmath>
#include <memory>

#include "chat/ChatText.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/TextWrap.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"

namespace
{
const char* const ONSCREEN_CHAT_WINDOW = "chat_on_screen_window";
const char* const ONSCREEN_CHAT_ROW = "on_screen_chat_entry";
// The room a row's text keeps free of its box's right edge.
const int ONSCREEN_CHAT_MARGIN = 10;

CInstantTextBox* FindOnScreenText(const CWindowHandle& row, const char* name)
{
	return row.GetWindow() != nullptr ? dynamic_cast<CInstantTextBox*>(row.GetWindow()->Find(GUI_KIND_INSTANT_TEXTBOX, name)) : nullptr;
}
}

void CreateOnScreenChat(CSession* session, CScene* scene, CGuiManager& gui, CGraphics& graphics, std::function<double()> clock)
{
	// Clearing first lets the old window go before the new one is built; the second call's
	// argument is constructed before that call can replace anything.
	CChatWindow::ReplaceInstance(nullptr);
	CChatWindow::ReplaceInstance(std::make_unique<COnScreenChat>(session, scene, gui, graphics, std::move(clock)));
}

COnScreenChat::COnScreenChat(CSession* session, CScene* scene, CGuiManager& gui, CGraphics& graphics, std::function<double()> clock)
	: CChatWindow(session, scene, &gui, &graphics)
	, m_Clock(std::move(clock))
{
	CreateOnScreenWindow();
}

COnScreenChat::~COnScreenChat()
{
	DestroyOnScreenWindow();
}

void COnScreenChat::CreateOnScreenWindow()
{
	m_Window = GetGui()->CreateWindow(ONSCREEN_CHAT_WINDOW, GetParent());
	if (m_Window == nullptr)
		return;
	m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "list"));
	m_Window->Show();
	HideScrollbar();
}

void COnScreenChat::DestroyOnScreenWindow()
{
	// The rows go while the list still exists. The list owns them, so m_Rows is cleared without
	// deleting what it points to.
	if (m_List != nullptr)
		m_List->DeleteAllItems();
	m_Rows.clear();
	m_Stamps.clear();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
	}
	m_Window = nullptr;
	m_List = nullptr;
}

void COnScreenChat::HideScrollbar()
{
	if (m_List != nullptr && m_List->GetScrollbar() != nullptr)
		m_List->GetScrollbar()->Hide();
}

bool COnScreenChat::Rebuild()
{
	const bool rebuilt = CChatWindow::Rebuild();
	if (rebuilt && GetGui() != nullptr)
	{
		// Rows still showing are lost here, as the new window starts with an empty list and
		// nothing carries them over.
		DestroyOnScreenWindow();
		CreateOnScreenWindow();
	}
	return rebuilt;
}

void COnScreenChat::AddMessage(const std::string& text, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver)
{
	CChatWindow::AddMessage(text, sender, channel, colour, timeStamp, receiver);
	const std::string line = OnScreenText(text, sender, channel, receiver);
	if (!line.empty())
		AddLine(line, receiver == -1 ? 'W' : 'P');
}

std::string COnScreenChat::OnScreenText(const std::string& text, int32_t sender, int32_t channel, int32_t receiver)
{
	const int32_t own = GetOwnUserId();
	if (receiver == -1)
	{
		const CChatChannel& record = *FindChannel(channel);
		// Membership is tested first, so a member of a channel that reaches everyone sees the
		// channel's own name instead of the global label.
		if (record.IsMember(own))
			return "(" + record.GetName() + ") " + GetUserName(sender) + ": " + text;
		if (record.ReachesEveryone())
			return "(" + ChatLocalise("CHAT_GLOBAL") + ") " + GetUserName(sender) + ": " + text;
		return std::string();
	}
	// The sender is tested before the receiver, so a whisper to oneself reads as an outgoing one.
	if (sender == own)
		return "(" + ChatLocalise("CHAT_WHISPER_TO", {{"NAME", GetUserName(receiver)}}) + ") : " + text;
	if (receiver == own)
		return "(" + GetUserName(sender) + ") : " + text;
	return std::string();
}

void COnScreenChat::AddNotice(const std::string& text)
{
	CChatWindow::AddNotice(text);
	AddLine(text, 'Y');
}

int64_t COnScreenChat::NowMs() const
{
	// Rounds down to whole milliseconds: 12.3456 seconds become 12345. Without a clock the time
	// stays 0 and rows never age out.
	return m_Clock ? static_cast<int64_t>(std::floor(m_Clock() * 1000.0)) : 0;
}

void COnScreenChat::AddLine(const std::string& text, char colour)
{
	if (m_List == nullptr)
		return;
	// This plain split stays in use when the row's text box or its font can't be found.
	std::vector<SWrappedLine> pieces = SplitTextLines(text);
	{
		// The probe row is there just to read the font and width, and is gone at the end of this
		// block.
		const CWindowHandle probe(*GetGui(), GetParent(), ONSCREEN_CHAT_ROW);
		const CInstantTextBox* box = FindOnScreenText(probe, "text");
		auto* font = box != nullptr ? dynamic_cast<CFont*>(GetGraphics()->GetFont(box->GetFontName())) : nullptr;
		if (font != nullptr)
			pieces = WrapTextLines(text, box->GetMaxWidth() - ONSCREEN_CHAT_MARGIN, *font, false);
	}
	// The pieces of one message share a stamp, yet Update drops one row a frame, so a message of
	// three rows takes three frames to leave.
	const int64_t now = NowMs();
	for (SWrappedLine& piece : pieces)
	{
		if (!piece.text.empty() && piece.text.back() == '\n')
			piece.text.pop_back();
		auto* row = new CWindowHandle(*GetGui(), GetParent(), ONSCREEN_CHAT_ROW);
		if (CInstantTextBox* shown = FindOnScreenText(*row, "text"))
			shown->SetText(std::string{'\xA7', colour} + piece.text);
		// The literal is split after \xA7 because "b" is a hex digit and would otherwise be read
		// as part of the escape.
		if (CInstantTextBox* shadow = FindOnScreenText(*row, "text_shadow"))
			shadow->SetText("\xA7" "b" + piece.text + "\xA7" "W");
		m_List->AddItem(row, false);
		m_Rows.push_back(row);
		m_Stamps.push_back(now);
	}
	m_List->Refresh();
	m_List->ScrollToEnd();
	HideScrollbar();
}

void COnScreenChat::Update()
{
	if (m_Window != nullptr)
		m_Window->PlaceBelow(m_IconsBottom ? m_IconsBottom() : 0);
	if (m_Rows.empty() || m_List == nullptr)
		return;
	// The comparison is strict: a row stamped 5000 is still kept at 15000 and goes from 15001 on.
	if (m_Stamps.front() + ROW_LIFETIME_MS < NowMs())
	{
		CWindowHandle* row = m_Rows.front();
		m_Rows.pop_front();
		m_Stamps.pop_front();
		// RemoveItem leaves the row itself alive, so it is hidden and deleted here, after the list
		// has let go of it.
		m_List->RemoveItem(row, true);
		row->Hide();
		delete row;
	}
	HideScrollbar();
}

std::vector<std::string> COnScreenChat::GetRowTexts() const
{
	std::vector<std::string> texts;
	for (const CWindowHandle* row : m_Rows)
	{
		// A row without a text box adds an empty string, which keeps the result's indices in step
		// with the rows.
		const CInstantTextBox* box = FindOnScreenText(*row, "text");
		texts.push_back(box != nullptr ? box->GetText() : std::string());
	}
	return texts;
}
