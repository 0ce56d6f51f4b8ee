/*
 * Builds a help window out of its pages and a row of buttons, and moves between the pages. Build
 * first drops the old windows, then creates the pages, whose largest width and height set the size
 * of the whole, then the controller, whose buttons are connected to the handlers held here.
 * SelectPage is the one place that changes which page is shown, and it keeps the buttons in step.
 * DestroyWindows undoes the build but leaves the pages' definitions, the anchor and the disabled
 * state, so that Build can run again.
 */
#include "dialogs/HintWindow.h"

#include "application/ElementScreenPosition.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "rules/Localise.h"
#include "rules/Settings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
const char* const HINT_NEXT_BUTTON = "next_page";
const char* const HINT_PREVIOUS_BUTTON = "prev_page";
const char* const HINT_CLOSE_BUTTON = "button_close";
const char* const HINT_DISABLE_BUTTON = "disable_this";
}

// The handlers capture this, so the hint must stay at one address for its whole life; the manager
// holds it by pointer for that reason to hold.
CHintWindow::CHintWindow(std::string name)
	: m_Name(std::move(name))
	, m_Next(SGuiHandlers{.onActivate = [this] { NextPage(); }})
	, m_Previous(SGuiHandlers{.onActivate = [this] { PreviousPage(); }})
	, m_Close(SGuiHandlers{.onActivate = [this] { Close(); }})
	, m_Disable(SGuiHandlers{.onActivate = [this] { OnDisableClicked(); }})
{
}

void CHintWindow::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_WINDOW:
		reader.ReadString(m_WindowType);
		break;
	case KEYWORD_ANCHOR:
		reader.ReadBool(m_Anchored);
		break;
	case KEYWORD_CLOSE_ON:
		reader.SkipValue();
		break;
	case KEYWORD_PAGE:
		// The page joins the list before it is read, so a page whose reading breaks off still
		// counts as a page.
		m_Pages.push_back(std::make_unique<CHintPage>());
		reader.ReadObject(*m_Pages.back());
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
	}
}

// Null without a controller, and also when the child of that name is no control, so callers test
// the result before using it.
CGuiControl* CHintWindow::FindControl(const char* name) const
{
	return m_Controller != nullptr ? dynamic_cast<CGuiControl*>(m_Controller->FindChild(name)) : nullptr;
}

void CHintWindow::Build(CGuiManager& gui)
{
	DestroyWindows();
	if (m_WindowType.empty() || gui.FindType(m_WindowType) == nullptr)
		return;
	m_Window = gui.CreateWindow(m_WindowType);
	if (m_Window == nullptr)
		return;
	m_Window->SetTypeNameOverride(WINDOW_NAME);
	BuildPages(gui);
	BuildController(gui);
	if (m_Pages.size() == 1)
	{
		// With a single page there is nowhere to turn to, so both buttons go.
		for (const char* name : {HINT_PREVIOUS_BUTTON, HINT_NEXT_BUTTON})
		{
			if (CGuiControl* button = FindControl(name))
				button->Hide();
		}
	}
	// Comes after BuildController, because it also enables and disables the page buttons.
	SelectPage(0);
	SetSizeAndCentre();
	m_Window->Hide();
}

void CHintWindow::BuildPages(CGuiManager& gui)
{
	m_WidestPage = m_TallestPage = 0;
	for (std::size_t i = 0; i < m_Pages.size(); ++i)
	{
		// A page without a window stays in m_Pages and in the page count; it adds nothing to the
		// size, and SelectPage passes over it.
		CFixedWindow* page = gui.FindType(CHintPage::WINDOW_TYPE) != nullptr ? gui.CreateWindow(CHintPage::WINDOW_TYPE) : nullptr;
		if (page == nullptr)
			continue;
		page->SetPosition(SPoint{PAGE_X, PAGE_Y});
		m_Window->AddSubWindow("Page_" + std::to_string(i), page);
		m_Pages[i]->Layout(gui, *page);
		m_WidestPage = std::max(m_WidestPage, m_Pages[i]->GetWidth());
		m_TallestPage = std::max(m_TallestPage, m_Pages[i]->GetHeight());
	}
}

void CHintWindow::BuildController(CGuiManager& gui)
{
	m_Controller = gui.FindType(CONTROLLER_TYPE) != nullptr ? gui.CreateWindow(CONTROLLER_TYPE) : nullptr;
	if (m_Controller == nullptr)
		return;
	m_Window->AddSubWindow("PageController", m_Controller);
	m_Controller->SetTypeNameOverride(WINDOW_NAME);
	ConnectControls(true);
}

void CHintWindow::ConnectControls(bool connect)
{
	const struct
	{
		const char* name;
		CGuiEventHandler* handler;
	} controls[] = {{HINT_NEXT_BUTTON, &m_Next}, {HINT_PREVIOUS_BUTTON, &m_Previous}, {HINT_CLOSE_BUTTON, &m_Close},
		{HINT_DISABLE_BUTTON, &m_Disable}};
	for (const auto& control : controls)
	{
		if (CGuiControl* button = FindControl(control.name))
			connect ? button->Connect(control.handler) : button->Disconnect(control.handler);
	}
}

// Turns the position given by the window's type into the window's centre. It moves the window from
// where it stands, so it runs once for each build: a second call would shift it by half its size
// again.
void CHintWindow::SetSizeAndCentre()
{
	const int tallest = m_TallestPage + MARGIN;
	if (m_Controller != nullptr)
	{
		const CGuiControl* close = FindControl(HINT_CLOSE_BUTTON);
		const int closeX = close != nullptr ? close->GetPosition().x : 0;
		// With a widest page of 300, a tallest of 200 and the close button at x 97, the controller
		// goes to x (300 - 250) / 2 + 20 = 45 and y 240. The window becomes 340 by 280, and a
		// position of (500, 400) becomes (330, 260).
		m_Controller->SetPosition(SPoint{(m_WidestPage - (closeX + CONTROLLER_OFFSET)) / 2 + PAGE_X, tallest});
	}
	const SPoint size{m_WidestPage + MARGIN, tallest + MARGIN};
	m_Window->SetSize(size);
	const SPoint at = m_Window->GetPosition();
	m_Window->SetPosition(SPoint{at.x - size.x / 2, at.y - size.y / 2});
}

void CHintWindow::SelectPage(int page)
{
	// NextPage and PreviousPage pass their target unchecked; past either end the call does
	// nothing.
	if (page < 0 || page >= GetPageCount())
		return;
	for (int i = 0; i < GetPageCount(); ++i)
	{
		CFixedWindow* window = m_Pages[static_cast<std::size_t>(i)]->GetWindow();
		if (window == nullptr)
			continue;
		if (i == page && !window->IsShown())
			window->Show();
		else if (i != page && window->IsShown())
			window->Hide();
	}
	m_CurrentPage = page;
	CGuiControl* previous = FindControl(HINT_PREVIOUS_BUTTON);
	CGuiControl* next = FindControl(HINT_NEXT_BUTTON);
	// The first page has no previous and the last no next; a single page disables both.
	if (previous != nullptr)
		page == 0 ? previous->Disable() : previous->Enable();
	if (next != nullptr)
		page == GetPageCount() - 1 ? next->Disable() : next->Enable();
}

void CHintWindow::Show()
{
	if (m_Window == nullptr)
		return;
	if (m_Anchor != nullptr && m_Anchored)
	{
		const SPoint at = GetElementScreenPosition(*m_Anchor);
		// The window stands to the right of the anchor's screen position by its own width, level
		// with it. Without an anchor it stays where Build or an earlier Show put it.
		m_Window->SetPosition(SPoint{at.x + m_Window->GetSize().x, at.y});
	}
	m_Window->Show();
	SelectPage(m_CurrentPage);
	// Without an anchor there is no mark for OnDisableClicked to find, so the button is not
	// offered.
	if (CGuiControl* disable = FindControl(HINT_DISABLE_BUTTON); disable != nullptr && m_Anchor == nullptr)
		disable->Hide();
	m_Window->BringToFront();
}

void CHintWindow::Hide()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

// Hide alone records nothing; closing through here also marks the hint as seen and saves the
// settings, if it was told to remember.
void CHintWindow::Close()
{
	Hide();
	if (!m_RemembersClose)
		return;
	CSettings* settings = CSettings::GetInstance();
	settings->SetHintSeen(m_Name);
	settings->TrySave();
}

bool CHintWindow::IsShown() const
{
	return m_Window != nullptr && m_Window->IsShown();
}

void CHintWindow::OnDisableClicked()
{
	// The mark is a child of the anchor window that carries the hint's own name. Unless it is
	// found, the state and the button's text stay as they are.
	auto* anchor = dynamic_cast<CFixedWindow*>(m_Anchor);
	CGuiObject* mark = anchor != nullptr ? anchor->FindChild(m_Name) : nullptr;
	if (mark == nullptr)
		return;
	CGuiControl* disable = FindControl(HINT_DISABLE_BUTTON);
	m_Disabled = !m_Disabled;
	if (disable != nullptr)
		disable->SetText(Localise(m_Disabled ? "HINTS_ENABLE_HINT" : "HINTS_DISABLE_HINT"), disable->GetFont());
	m_Disabled ? mark->Hide() : mark->Show();
}

void CHintWindow::DestroyWindows()
{
	// The pages drop their pointers before the window is released, so none is left pointing into
	// it.
	for (std::unique_ptr<CHintPage>& page : m_Pages)
		page->ForgetWindow();
	if (m_Window != nullptr)
	{
		// Must run while m_Controller is still set, since the buttons are looked up through it.
		ConnectControls(false);
		m_Window->Hide();
		m_Window->Release();
	}
	m_Window = nullptr;
	m_Controller = nullptr;
	m_CurrentPage = 0;
}

// The page counts from 0 but is shown from 1: page 1 of three adds " (2/3)". Outside the range, as
// for "next" on the last page, the text stands alone.
std::string CHintWindow::PageTooltip(const char* key, int page) const
{
	std::string text = Localise(key);
	if (page >= 0 && page < GetPageCount())
		text += " (" + std::to_string(page + 1) + "/" + std::to_string(GetPageCount()) + ")";
	return text;
}

CTooltipInfo CHintWindow::GetTooltip(const CGuiObject& object) const
{
	CTooltipInfo info;
	const auto title = [this](int page) {
		return page >= 0 && page < GetPageCount() ? LocaliseKey(GetPage(page).GetTitle()) : std::string();
	};
	// A button that is missing gives null, which never equals the object's address, so the chain
	// simply goes on to the next one.
	if (&object == FindControl(HINT_NEXT_BUTTON))
	{
		info.text = PageTooltip("HINT_NEXT_PAGE", m_CurrentPage + 1);
		info.description = title(m_CurrentPage + 1);
	}
	else if (&object == FindControl(HINT_PREVIOUS_BUTTON))
	{
		info.text = PageTooltip("HINT_PREV_PAGE", m_CurrentPage - 1);
		info.description = title(m_CurrentPage - 1);
	}
	else if (&object == FindControl(HINT_CLOSE_BUTTON))
		info.text = Localise("HINTS_CLOSE");
	else if (&object == FindControl(HINT_DISABLE_BUTTON))
		info.text = Localise(m_Disabled ? "HINTS_ENABLE_HINT" : "HINTS_DISABLE_HINT");
	return info;
}
