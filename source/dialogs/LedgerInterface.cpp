/*
 * Drives a paged window from a catalogue of pages: the current page, the current box and one dirty
 * flag decide what is drawn, and the box renderers are handed just the ledger to read them from.
 * Sort, option and building clicks learn what was clicked from the two numbers m_Controls keeps
 * for the control, change the state, set the flag and call RefreshContent, which does nothing
 * while the window is hidden. Box windows are made on first use and found again by name, so a page
 * that is left has its windows hidden, not freed. Rebuild replaces the main window and must drop
 * whatever pointed into the old one.
 */
#include "dialogs/LedgerInterface.h"

#include <algorithm>

#include "application/Idler.h"
#include "core/InputEvent.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "country/ConstructBuildingCommand.h"
#include "country/Country.h"
#include "dialogs/HintManager.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerCoalitionBox.h"
#include "dialogs/LedgerGraph.h"
#include "dialogs/LedgerRulerBox.h"
#include "dialogs/LedgerSpreadsheet.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/PositionType.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"
#include "map/Province.h"
#include "dialogs/LedgerRows.h"
#include "military/Unit.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"

namespace
{
const char* const LEDGER_TAB_TYPE = "ledger_tab";
const char* const LEDGER_TAB_TEXT_TYPE = "ledger_tab_text";
const char* const LEDGER_HIGHLIGHT = "highlight";
const int LEDGER_FRAME_TAB = 1;
const int LEDGER_FRAME_TAB_CURRENT = 2;

// A pointer to member lets the constant table name a page whose number is known only from the
// catalogue passed in at run time; Rebuild reads it with m_Catalogue.*entry.page.
struct SLedgerTabKey
{
	const char* key;
	int CLedgerCatalogue::*page;
};

// The order here is the order of the tabs on screen. MarkTabs takes a tab's pages to run up to the
// next tab's target, so the target pages must rise in this order.
const SLedgerTabKey LEDGER_TABS[] = {
	{"LI_VICTORY", &CLedgerCatalogue::VictoryPage},
	{"LI_COUNTRY", &CLedgerCatalogue::CountryPage},
	{"LI_ARMIES", &CLedgerCatalogue::ArmiesPage},
	{"LI_ECONOMY", &CLedgerCatalogue::EconomyPage},
	{"LI_MANPOWER", &CLedgerCatalogue::ManpowerPage},
	{"LI_IDEAS", &CLedgerCatalogue::IdeasPage},
	{"LI_COALITIONS", &CLedgerCatalogue::CoalitionsPage},
	{"LEDGER_HEADER_WARS", &CLedgerCatalogue::WarsPage},
	{"LEDGER_HEADER_PROVINCES", &CLedgerCatalogue::ProvincesPage},
};

// Indexed by the box's kind in GetBoxWindow, so the order must follow the kind values; a kind past
// the end gets no window.
const char* const LEDGER_BOX_TYPES[] = {"ledger_spread_sheet", "ledger_graph", "ledger_coalitions", "ledger_country_details"};

// The interface file that defines the ledger's window type: the ledger is rebuilt when it is reloaded.
std::string LedgerFileOf(const CViewContext& context)
{
	// Runs while the base class is being initialised, before m_Context or any other member exists,
	// which is why it is a free function that takes the context.
	const CGuiType* type = context.GetGui().FindType(CLedgerInterface::WINDOW_TYPE);
	return type != nullptr ? type->GetSourceFile() : std::string("interface/ledger.gui");
}

// Page and box count from 0: page 3, box 1 gives "ledger3p1". GetBoxWindow registers the window
// under this name, and the lookups that hide or hit-test it must build the same one.
std::string LedgerBoxName(int page, int box)
{
	return std::string("ledger") + std::to_string(page) + "p" + std::to_string(box);
}

// Sums of int16_t coordinates are computed as int, and brace initialisation refuses to narrow them
// back without a cast. Results must fit -32768 to 32767, as the cast does not clamp.
SPoint LedgerPack(int x, int y)
{
	return SPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
}

CLedgerInterface::CLedgerInterface(CViewContext& context, SOwner owner, CLedgerCatalogue catalogue)
	: CFileReloadListener(LedgerFileOf(context))
	, m_Context(context)
	, m_Owner(std::move(owner))
	, m_Catalogue(std::move(catalogue))
	, m_SortListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CLedgerInterface::OnSortClick)
	, m_CloseListener(this, &CLedgerInterface::OnClose)
	, m_TabListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CLedgerInterface::OnTabClick)
	, m_NextListener(this, &CLedgerInterface::OnNextPage)
	, m_PrevListener(this, &CLedgerInterface::OnPrevPage)
	, m_BackListener(this, &CLedgerInterface::OnBack)
	, m_OptionListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CLedgerInterface::OnOptionSelect)
	, m_BuildingListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CLedgerInterface::OnBuildingClick)
{
	Rebuild();
	SetVisible(false);
}

CLedgerInterface::~CLedgerInterface()
{
	// The pooled entries and the top tabs go first: LayoutTabBar takes its controls out of
	// m_Window, so it has to run while the window still exists.
	m_EntryPool.clear();
	LayoutTabBar(false);
	m_SubTabBar.clear();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
	}
}

bool CLedgerInterface::OnReload()
{
	Rebuild();
	return true;
}

void CLedgerInterface::Rebuild()
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
		m_Window = nullptr;
	}
	// These hold entries, numbers and control pointers that belong to the old window. The bars are
	// emptied directly so that LayoutTabBar below finds no old controls to remove from the new
	// window or to release again.
	m_EntryPool.clear();
	m_Controls.Forget();
	m_TabBar.clear();
	m_SubTabBar.clear();
	m_Window = m_Context.GetGui().CreateWindow(WINDOW_TYPE, m_Context.GetGuiParent());
	// With no window the tab bars stay empty and IsVisible stays false, so drawing and input do
	// nothing until a later reload succeeds in making one.
	if (m_Window == nullptr)
		return;
	ConnectButton("close", m_CloseListener);
	ConnectButton("prev_page", m_PrevListener);
	ConnectButton("next_page", m_NextListener);
	ConnectButton("back", m_BackListener);
	m_SelectedCountry = CCountryTag();
	// The top bar comes first because its layout also reads m_TabStep, which AddTab uses to space
	// the sub-tabs laid out by the second call.
	LayoutTabBar(false);
	LayoutTabBar(true);
	for (const SLedgerTabKey& entry : LEDGER_TABS)
	{
		CLedgerTab tab;
		tab.Label = Localise(entry.key);
		tab.TargetPage = m_Catalogue.*entry.page;
		AddTab(tab, false);
	}
	// RefreshContent clears the flag only if it gets as far as drawing; otherwise the flag stays
	// set and the page is drawn in full when the ledger is next shown.
	m_Dirty = true;
	RefreshContent();
	m_Window->Hide();
}

void CLedgerInterface::ConnectButton(const std::string& name, CGuiMemberCallback<CLedgerInterface>& listener)
{
	if (auto* button = dynamic_cast<CGuiControl*>(m_Window->FindChild(name)))
		button->Connect(&listener);
}

bool CLedgerInterface::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

// Walks the boxes in order and skips one only if nothing forced a redraw, its IsUnchanged says so
// and none of its rows is gone; a box without IsUnchanged is redrawn on each call. Boxes past the
// two that m_BoxRows has room for are not drawn.
void CLedgerInterface::RefreshContent()
{
	if (!IsVisible() || m_Catalogue.Pages.empty())
		return;
	const CLedgerPage& page = m_Catalogue.Pages[m_CurrentPage];
	for (std::size_t i = 0; i < page.Boxes.size() && i < m_BoxRows.size(); ++i)
	{
		// Set before anything is asked of the box, since the checks and renderers get the ledger
		// alone and find their box through m_CurrentBox.
		m_CurrentBox = static_cast<int>(i);
		const CLedgerBox& box = page.Boxes[i];
		if (!m_Dirty)
		{
			// A row whose thing went shows nothing: its box is drawn anew from what stands.
			const bool rowGone = std::any_of(m_BoxRows[i].begin(), m_BoxRows[i].end(), [](CLedgerRow row) { return row.IsGone(); });
			if (box.IsUnchanged && box.IsUnchanged(*this) && !rowGone)
				continue;
			// The flag stays set for the rest of the loop: a stale box 0 has box 1 redrawn as
			// well, while a stale box 1 leaves an unchanged box 0 alone.
			m_Dirty = true;
		}
		// Both row lists are emptied before drawing, so rows of the previous draw, or of the page
		// shown before, cannot mix with the new ones.
		m_BoxRows[i].clear();
		m_BoxRows2[i].clear();
		DrawBox(box);
	}
	m_Dirty = false;
}

void CLedgerInterface::DrawBox(const CLedgerBox& box)
{
	switch (box.Kind)
	{
	case CLedgerBox::KIND_SPREADSHEET:
		CLedgerSpreadsheet::Draw(*this);
		break;
	case CLedgerBox::KIND_LINE_GRAPH:
		CLedgerGraph::Draw(*this);
		break;
	case CLedgerBox::KIND_COALITIONS:
		CLedgerCoalitionBox::Draw(*this);
		break;
	case CLedgerBox::KIND_RULER:
		CLedgerRulerBox::Draw(*this);
		break;
	default:
		break;
	}
}

// Stores the page first, then hides the other pages' boxes, remakes the sub-tabs and redraws, as
// those steps read m_CurrentPage. A number out of range is clamped: with 12 pages, 15 opens page
// 11 and -1 opens page 0.
void CLedgerInterface::ShowPage(int page)
{
	if (m_Catalogue.Pages.empty())
		return;
	const int count = static_cast<int>(m_Catalogue.Pages.size());
	m_PreviousPage = m_CurrentPage;
	m_CurrentPage = std::clamp(page, 0, count - 1);
	m_CurrentBox = 0;
	if (m_Window == nullptr)
		return;
	HideOtherBoxWindows();
	LayoutTabBar(true);
	m_Dirty = true;
	RefreshContent();
	SetText("page_number", std::to_string(m_CurrentPage + 1));
	SetText("ledger_header", LocaliseKey(m_Catalogue.Pages[m_CurrentPage].HeaderKey));
	const int navigable = m_Catalogue.NavigablePageCount;
	// Pages from NavigablePageCount on are outside the previous/next chain. With a count of 10,
	// page 0 has only next, page 9 only prev and page 11 neither, so page 11 shows "back" in place
	// of the paging controls.
	const bool prev = m_CurrentPage > 0 && m_CurrentPage < navigable;
	const bool next = m_CurrentPage < navigable - 1;
	EnableControl("prev_page", prev);
	EnableControl("next_page", next);
	MarkTabs();
	const bool hidden = !prev && !next;
	ShowControl("back", hidden);
	for (const char* name : {"prev_page", "next_page", "page_number_bg", "page_number"})
		ShowControl(name, !hidden);
	CHintManager::GetInstance().ShowHint("ledger_page" + std::to_string(m_CurrentPage), m_Window, true);
}

// Box windows remain children of the ledger window once made, so without this the boxes of the
// page just left would stay on screen over the new ones. Boxes that were never opened have no
// window and are passed over.
void CLedgerInterface::HideOtherBoxWindows()
{
	for (std::size_t page = 0; page < m_Catalogue.Pages.size(); ++page)
	{
		if (static_cast<int>(page) == m_CurrentPage)
			continue;
		for (std::size_t box = 0; box < m_Catalogue.Pages[page].Boxes.size(); ++box)
			if (CGuiObject* window = m_Window->FindChild(LedgerBoxName(static_cast<int>(page), static_cast<int>(box))))
				window->Hide();
	}
}

// A tab covers the pages from its own target up to the one before the next tab's. With targets 0,
// 3 and 7 and 9 navigable pages, pages 3 to 6 light the second tab, 7 and 8 the third, and page 10
// lights none.
void CLedgerInterface::MarkTabs()
{
	for (std::size_t i = 0; i < m_TabBar.size(); ++i)
	{
		const int first = m_TabBar[i].TargetPage;
		const int end = i + 1 < m_TabBar.size() ? m_TabBar[i + 1].TargetPage : m_Catalogue.NavigablePageCount;
		if (m_TabBar[i].Button != nullptr)
			m_TabBar[i].Button->SetFrame(first <= m_CurrentPage && m_CurrentPage < end ? LEDGER_FRAME_TAB_CURRENT : LEDGER_FRAME_TAB);
	}
}

// The casts pick the setter that fits the control's class. A name that is not found gives null,
// which fails each cast, so an interface without that control is tolerated.
void CLedgerInterface::SetText(const std::string& name, const std::string& text)
{
	CGuiObject* control = m_Window->FindChild(name);
	if (auto* box = dynamic_cast<CInstantTextBox*>(control))
		box->SetText(text);
	else if (auto* plain = dynamic_cast<CTextBox*>(control))
		plain->SetText(text);
	else if (auto* button = dynamic_cast<CGuiControl*>(control))
		button->SetText(text, button->GetFont());
}

void CLedgerInterface::ShowControl(const std::string& name, bool shown)
{
	CGuiObject* control = m_Window->FindChild(name);
	// A name FindChild does not know is tried once more among the icons; if that fails too, the
	// call does nothing.
	if (control == nullptr)
		control = m_Window->Find(GUI_KIND_ICON, name);
	if (control == nullptr)
		return;
	if (shown)
		control->Show();
	else
		control->Hide();
}

void CLedgerInterface::EnableControl(const std::string& name, bool enabled)
{
	if (auto* control = dynamic_cast<CGuiControl*>(m_Window->FindChild(name)))
	{
		if (enabled)
			control->Enable();
		else
			control->Disable();
	}
}

void CLedgerInterface::SetVisible(bool visible)
{
	// A repeated call leaves at once, so showing an open ledger again cannot overwrite
	// m_WasPausedWhenOpened with the state of a later moment.
	if (m_Window == nullptr || visible == IsVisible())
		return;
	CIdler& state = m_Context.GetState();
	if (!visible)
	{
		m_Window->Hide();
		// Resume is asked for only if the game was running when the ledger opened and is paused
		// now; a pause that was there before the opening is left in place.
		if (!m_WasPausedWhenOpened && state.IsPaused() && m_Owner.resume)
			m_Owner.resume();
		return;
	}
	m_WasPausedWhenOpened = state.IsPaused();
	if (!m_WasPausedWhenOpened && !state.IsMultiplayer() && m_Owner.resume)
		m_Owner.resume();
	m_Context.PlaceUnderIcons(*m_Window);
	// The window has to be visible before the calls below, because RefreshContent returns at once
	// for a hidden one.
	m_Window->Show();
	m_Dirty = true;
	RefreshContent();
	m_Window->BringToFront();
	ShowPage(m_CurrentPage);
}

void CLedgerInterface::OnNextPage()
{
	ShowPage(m_CurrentPage + 1);
}

void CLedgerInterface::OnPrevPage()
{
	ShowPage(m_CurrentPage - 1);
}

void CLedgerInterface::OnBack()
{
	// The argument is copied before ShowPage overwrites m_PreviousPage, so going back swaps the
	// two pages: from page 11 back to 3, the previous page is then 11.
	ShowPage(m_PreviousPage);
}

void CLedgerInterface::OnTabClick(CGuiObject* button)
{
	m_Context.PlaySound("click");
	ShowPage(m_Controls.GetNumber(button));
}

void CLedgerInterface::OnClose()
{
	SetVisible(false);
	const int reopen = m_CurrentPage > m_Catalogue.NavigablePageCount ? m_PreviousPage : m_CurrentPage;
	if (m_Owner.closed)
		m_Owner.closed(reopen);
}

void CLedgerInterface::OnSortClick(CGuiObject* button)
{
	CLedgerPage& page = GetCurrentPageRecord();
	const int boxIndex = m_Controls.GetSecond(button);
	if (boxIndex < 0 || boxIndex >= static_cast<int>(page.Boxes.size()))
		return;
	CLedgerBox& box = page.Boxes[boxIndex];
	const int column = m_Controls.GetNumber(button);
	// A second click on the same column flips the order, while another column takes over the
	// current direction. Sorted by column 2 ascending, a click on 2 gives descending, and a click
	// on 4 then sorts by 4, still descending.
	if (column == box.SortColumn)
		box.SortAscending = !box.SortAscending;
	box.SortColumn = column;
	m_Dirty = true;
	RefreshContent();
}

void CLedgerInterface::OnOptionSelect(CGuiObject* control)
{
	CLedgerPage& page = GetCurrentPageRecord();
	const int box = m_Controls.GetSecond(control);
	if (box < 0 || box >= static_cast<int>(page.Boxes.size()))
		return;
	page.Boxes[box].SelectedOption = m_Controls.GetNumber(control);
	m_Dirty = true;
	RefreshContent();
}

// Flips the line in each line graph of the page that has such a row and ignores rows out of range.
// It sets the flag without drawing, because the check box is still calling its listeners; the next
// HandleRowInput draws.
void CLedgerInterface::OnSeriesToggle(int row)
{
	for (CLedgerBox& box : GetCurrentPageRecord().Boxes)
		if (box.Kind == CLedgerBox::KIND_LINE_GRAPH && row >= 0 && row < static_cast<int>(box.LineShown.size()))
		{
			box.LineShown[row] = box.LineShown[row] != 0 ? 0 : 1;
			m_Dirty = true;
		}
}

// Makes the missing listeners up to the row, each capturing its own row number by value. They are
// held by pointer so that their addresses stay valid for connected check boxes when the vector
// grows. The row must not be negative.
CGuiCallback& CLedgerInterface::GetLegendListener(int row)
{
	while (static_cast<int>(m_LegendListeners.size()) <= row)
	{
		const int next = static_cast<int>(m_LegendListeners.size());
		m_LegendListeners.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onChange = [this, next] { OnSeriesToggle(next); }}));
	}
	return *m_LegendListeners[row];
}

void CLedgerInterface::OnBuildingClick(CGuiObject* button)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(m_Controls.GetNumber(button));
	const CBuilding* building = BuildingDatabase::GetInstance()->GetByIndex(m_Controls.GetSecond(button));
	// The order is judged again at the moment of the click instead of relying on how the button
	// looked when drawn. The page is redrawn whether or not an order was posted.
	if (province != nullptr && CLedgerSpreadsheet::CanOrderBuilding(*province, *building))
	{
		m_Context.PostCommand(std::make_unique<CConstructBuildingCommand>(building, province->GetId()));
		m_Context.PlaySound("click");
	}
	m_Dirty = true;
	RefreshContent();
}

void CLedgerInterface::OpenCountryDetail(const CCountryTag& country)
{
	OpenDetail(m_Catalogue.CountryDetailPage, country, "LEDGER_HEADER_COUNTRY_DETAIL");
}

void CLedgerInterface::OpenVictoryDetail(const CCountryTag& country)
{
	OpenDetail(m_Catalogue.VictoryDetailPage, country, "LEDGER_HEADER_VICTORY_DETAIL");
}

void CLedgerInterface::OpenDetail(int page, const CCountryTag& country, const char* headerKey)
{
	// The country is stored before the page is drawn, so that what is drawn can read it through
	// GetSelectedCountry. The title is set after ShowPage, which writes the page's general header
	// into the same control.
	m_SelectedCountry = country;
	ShowPage(page);
	if (m_Window != nullptr)
		SetText("ledger_header", Localise1Key(headerKey, "COUNTRY", country.GetName()));
}

SPoint CLedgerInterface::PositionOf(const std::string& name) const
{
	// The cast gives null both for a missing type and for one of another class, so either reads as
	// (0, 0). Layout values that are not positions, such as "dimensions", are read through here
	// too.
	const auto* type = dynamic_cast<const CPositionType*>(m_Context.GetGui().FindType(name));
	return type != nullptr ? type->GetPosition() : SPoint{};
}

CFixedWindow* CLedgerInterface::GetBoxWindow(int page, int box)
{
	if (page < 0)
		page = m_CurrentPage;
	if (box < 0)
		box = m_CurrentBox;
	if (m_Window == nullptr || page >= static_cast<int>(m_Catalogue.Pages.size()))
		return nullptr;
	const std::vector<CLedgerBox>& boxes = m_Catalogue.Pages[page].Boxes;
	if (box >= static_cast<int>(boxes.size()))
		return nullptr;
	const std::string name = LedgerBoxName(page, box);
	// A window made earlier is reused as it was laid out, so the placement code below runs once
	// per box until Rebuild replaces the ledger window.
	if (auto* window = dynamic_cast<CFixedWindow*>(m_Window->FindChild(name)))
	{
		window->ShowFrame();
		return window;
	}
	const int kind = boxes[box].Kind;
	if (kind < 0 || kind >= static_cast<int>(std::size(LEDGER_BOX_TYPES)))
		return nullptr;
	CFixedWindow* window = m_Context.GetGui().CreateWindow(LEDGER_BOX_TYPES[kind], m_Context.GetGuiParent());
	if (window == nullptr)
		return nullptr;
	if (kind == CLedgerBox::KIND_SPREADSHEET || kind == CLedgerBox::KIND_LINE_GRAPH)
		PlaceListBox(*window, kind, static_cast<int>(boxes.size()), box);
	else if (kind == CLedgerBox::KIND_COALITIONS)
	{
		window->SetPosition(PositionOf("ledger_content_position"));
		for (const char* pane : {"content_left", "content_right"})
			if (CFixedWindow* contents = m_Context.GetGui().CreateWindow("ledger_coalition_contents", m_Context.GetGuiParent()))
			{
				window->AddSubWindow(pane, contents);
				if (std::string(pane) == "content_right")
					contents->SetPosition(PositionOf("right_coalition_position"));
			}
	}
	else
		window->SetPosition(PositionOf("ledger_content_position"));
	// Registering it under the box's name is what lets later calls find this window and
	// HideOtherBoxWindows hide it.
	m_Window->AddSubWindow(name, window);
	window->Show();
	return window;
}

void CLedgerInterface::PlaceListBox(CFixedWindow& window, int kind, int boxCount, int box)
{
	const SPoint dimensions = PositionOf("dimensions");
	const SPoint content = PositionOf("ledger_content_position");
	const int width = PositionOf("ledger_content_size").x;
	// Here dimensions.x is a number of rows for the whole page and dimensions.y the height of one;
	// each box gives up one row. With (22, 20) and two boxes, (22 - 2) / 2 = 10 rows make 200
	// high, and box 1 starts (20 + 200) * 1 = 220 below the content position. Dividing before
	// multiplying keeps the height a whole number of rows.
	const int height = boxCount > 0 ? (dimensions.x - boxCount) / boxCount * dimensions.y : 0;
	window.SetPosition(LedgerPack(content.x, (dimensions.y + height) * box + content.y));
	if (kind == CLedgerBox::KIND_SPREADSHEET)
	{
		if (auto* list = dynamic_cast<CListBox*>(window.Find(GUI_KIND_LISTBOX, LIST_NAME)))
			list->SetSize(LedgerPack(width, height));
		return;
	}
	// The legend's width is taken out of the content width: 900 wide with a legend of 200 leaves
	// 700 for the graphs. Both parts share the height worked out above.
	const int legend = PositionOf("ledger_graph_legend_size").x;
	if (CFixedWindow* legendWindow = window.GetSubWindow("ledger_linegraph_legend"))
	{
		legendWindow->SetSize(LedgerPack(legend, height));
		if (auto* list = dynamic_cast<CListBox*>(legendWindow->Find(GUI_KIND_LISTBOX, "legend_list")))
			list->SetSize(LedgerPack(legend, height));
	}
	if (CFixedWindow* graphs = window.GetSubWindow("ledger_linegraphs"))
		graphs->SetSize(LedgerPack(width - legend, height));
	auto* half = dynamic_cast<CGuiControl*>(window.Find(GUI_KIND_ICON, "ledger_graph_bg_half"));
	auto* full = dynamic_cast<CGuiControl*>(window.Find(GUI_KIND_ICON, "ledger_graph_bg_full"));
	// A graph alone on its page gets the full background, a graph that shares the page the half
	// one.
	CGuiControl* hidden = boxCount <= 1 ? half : full;
	CGuiControl* shown = boxCount <= 1 ? full : half;
	if (hidden != nullptr)
		hidden->HideAndHold();
	if (shown != nullptr)
	{
		shown->ReleaseHold();
		shown->Show();
	}
}

void CLedgerInterface::LayoutTabBar(bool subTabs)
{
	std::vector<CLedgerTab>& bar = subTabs ? m_SubTabBar : m_TabBar;
	const std::string prefix = subTabs ? "ledger_subtab_" : "ledger_tab_";
	const std::string textPrefix = subTabs ? "ledger_subtab_text_" : "ledger_tab_text_";
	// Each control is taken out of the window before it is released, so the window keeps no
	// pointer to it. Either pointer may be null if its type was missing when the tab was made.
	for (CLedgerTab& tab : bar)
	{
		for (CGuiObject* control : {static_cast<CGuiObject*>(tab.Button), static_cast<CGuiObject*>(tab.LabelBox)})
		{
			if (control == nullptr)
				continue;
			if (m_Window != nullptr)
				m_Window->RemoveChild(control);
			control->Hide();
			control->Release();
		}
	}
	bar.clear();
	if (!subTabs)
	{
		// The cursor and step are read afresh from the interface and must be set before the first
		// AddTab, which places a tab at the cursor and then moves it on.
		m_TabCursor = PositionOf("ledger_tab_startposition");
		m_TabRowStartX = m_TabCursor.x;
		m_TabStep = PositionOf("ledger_tab_offset");
		return;
	}
	m_SubTabCursor = PositionOf("ledger_subtab_startposition");
	if (m_Catalogue.Pages.empty() || m_Window == nullptr)
		return;
	for (CLedgerTab& tab : m_Catalogue.Pages[m_CurrentPage].SubTabs)
		AddTab(tab, true);
}

// Fills in the caller's tab and stores a copy of it in the bar. The bar's size before the push is
// the tab's index and part of its child names, so the push has to come after the names are used.
void CLedgerInterface::AddTab(CLedgerTab& tab, bool subTab)
{
	if (m_Window == nullptr)
		return;
	CGuiManager& gui = m_Context.GetGui();
	CGuiType* buttonType = gui.FindType(LEDGER_TAB_TYPE);
	CGuiType* labelType = gui.FindType(LEDGER_TAB_TEXT_TYPE);
	tab.Button = buttonType != nullptr ? dynamic_cast<CGuiButton*>(buttonType->CreateControl(GUI_KIND_BUTTON, nullptr, m_Window->GetSize())) : nullptr;
	tab.LabelBox = labelType != nullptr ? dynamic_cast<CInstantTextBox*>(labelType->CreateControl(GUI_KIND_INSTANT_TEXTBOX, nullptr, m_Window->GetSize())) : nullptr;
	SPoint& cursor = subTab ? m_SubTabCursor : m_TabCursor;
	std::vector<CLedgerTab>& bar = subTab ? m_SubTabBar : m_TabBar;
	const std::string index = std::to_string(bar.size());
	if (tab.LabelBox != nullptr)
	{
		gui.Register(tab.LabelBox);
		m_Window->AddChild((subTab ? "ledger_subtab_text_" : "ledger_tab_text_") + index, tab.LabelBox);
		tab.LabelBox->SetText(tab.Label);
		const SPoint own = tab.LabelBox->GetCreationPosition();
		tab.LabelBox->SetTextPosition(LedgerPack(own.x + cursor.x, own.y + cursor.y));
		tab.LabelBox->Show();
		m_Controls.SetNumbers(tab.LabelBox, tab.TargetPage, 0);
	}
	if (tab.Button != nullptr)
	{
		gui.Register(tab.Button);
		m_Window->AddChild((subTab ? "ledger_subtab_" : "ledger_tab_") + index, tab.Button);
		tab.Button->Show();
		tab.Button->SetPosition(cursor);
		m_Controls.SetNumbers(tab.Button, tab.TargetPage, 0);
		tab.Button->Connect(&m_TabListener);
		// The sub-tab row is made anew on each page change, so its frame can be settled here; the
		// top tabs outlive page changes and are marked by MarkTabs.
		if (subTab)
			tab.Button->SetFrame(tab.TargetPage == m_CurrentPage ? LEDGER_FRAME_TAB_CURRENT : LEDGER_FRAME_TAB);
	}
	// Labels are drawn over their buttons.
	if (tab.LabelBox != nullptr)
		m_Window->RaiseChild((subTab ? "ledger_subtab_text_" : "ledger_tab_text_") + index);
	tab.Position = cursor;
	cursor.x += m_TabStep.x;
	bar.push_back(tab);
	if (subTab)
	{
		// The third sub-tab jumps to a start of its own: with a start of 20 and a step of 100 the
		// first two stand at 20 and 120, the third at the x of "ledger_subtab_startposition2", and
		// the step goes on from there.
		if (bar.size() == 2)
			cursor.x = PositionOf("ledger_subtab_startposition2").x;
		return;
	}
	// After each full row the cursor drops one step and returns to the row's start. With 5 tabs a
	// row, the sixth tab begins the second row.
	if (static_cast<int>(bar.size()) % TabsPerRow() == 0)
	{
		cursor.y += m_TabStep.y;
		cursor.x = m_TabRowStartX;
	}
}

int CLedgerInterface::TabsPerRow() const
{
	const auto* type = dynamic_cast<const CPositionType*>(m_Context.GetGui().FindType("ledger_tabs_per_row"));
	const int perRow = type != nullptr ? type->GetPosition().x : 0;
	if (perRow > 0)
		return perRow;
	// AddTab divides by this count, so 0, which is also what a missing type gives, must not be
	// returned.
	CLog("ledger", __LINE__, LOG_ERROR) << (type != nullptr ? type->GetSourceFile() : std::string("the interface"))
										<< ": \"ledger_tabs_per_row\" gives " << perRow << " tabs a row; read as 1" << std::endl;
	return 1;
}

// The caller owns the entry until it hands it back through ReturnListEntry. Reused entries were
// hidden on their return and still hold whatever they last showed.
std::unique_ptr<CWindowHandle> CLedgerInterface::AcquireListEntry()
{
	if (m_EntryPool.empty())
		return std::make_unique<CWindowHandle>(m_Context.GetGui(), m_Context.GetGuiParent(), ENTRY_TYPE);
	std::unique_ptr<CWindowHandle> entry = std::move(m_EntryPool.back());
	m_EntryPool.pop_back();
	return entry;
}

void CLedgerInterface::ReturnListEntry(std::unique_ptr<CWindowHandle> entry)
{
	entry->Hide();
	m_EntryPool.push_back(std::move(entry));
}

void CLedgerInterface::SortBoxRows()
{
	const CLedgerBox& box = GetCurrentBoxRecord();
	if (box.Columns.empty() || !box.GetCell)
		return;
	// Rows are compared by the cells the box's own provider writes for the sort column, so the
	// order follows what the column shows. The null says that no tooltip is wanted.
	const CLedgerRowLess::Fetch fetch = [this, &box](CLedgerRow row, CLedgerCell& cell) { box.GetCell(*this, row, box.SortColumn, cell, nullptr); };
	CLedgerRowLess::Sort(m_BoxRows[m_CurrentBox], fetch, box.SortAscending);
}

void CLedgerInterface::RefreshBuildingButtons()
{
	if (IsVisible())
		CLedgerSpreadsheet::RefreshBuildingButtons(*this);
}

void CLedgerInterface::HandleRowInput(std::vector<CInputEvent>& events)
{
	if (!IsVisible() || m_Catalogue.Pages.empty())
		return;
	// A legend check box asked for a redraw while it was telling its listeners, or a row's thing went: the page is
	// drawn now.
	RefreshContent();
	const CGuiObject* hovered = m_Context.GetGui().GetHoverTarget();
	const std::vector<CLedgerBox>& boxes = m_Catalogue.Pages[m_CurrentPage].Boxes;
	int box = -1;
	for (std::size_t k = 0; k < boxes.size() && box < 0; ++k)
	{
		const auto* window = dynamic_cast<const CFixedWindow*>(m_Window->FindChild(LedgerBoxName(m_CurrentPage, static_cast<int>(k))));
		if (window != nullptr && hovered != nullptr && window->Contains(hovered))
			box = static_cast<int>(k);
	}
	// A box without a row action gets neither highlight nor click.
	if (box < 0 || !boxes[box].OnRowClick)
		return;
	for (CInputEvent& event : events)
	{
		if (event.m_isKey != 0 || event.m_mouse == nullptr)
			continue;
		// Stops after a click, since the row action may have switched the page and left the box
		// index and hover target out of date.
		if (HandleBoxEvent(box, event, hovered))
			return;
	}
}

bool CLedgerInterface::HandleBoxEvent(int box, CInputEvent& event, const CGuiObject* hovered)
{
	CFixedWindow* window = GetBoxWindow(m_CurrentPage, box);
	auto* list = window != nullptr ? dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, LIST_NAME)) : nullptr;
	if (list == nullptr)
		return false;
	const SPoint mouse = event.m_mouse->GetPosition();
	const SPoint listCorner = GetListCorner(*window, *list);
	const std::vector<CWindowHandle*>& rows = list->GetRows();
	for (std::size_t j = 0; j < rows.size(); ++j)
	{
		CFixedWindow* entry = rows[j]->GetWindow();
		if (entry == nullptr || !entry->IsVisible())
			continue;
		auto* highlight = dynamic_cast<CIcon*>(entry->Find(GUI_KIND_ICON, LEDGER_HIGHLIGHT));
		if (highlight == nullptr)
			continue;
		const SPoint at = LedgerPack(listCorner.x + entry->GetPosition().x, listCorner.y + entry->GetPosition().y);
		const SPoint size = entry->GetSize();
		// The bottom edge is excluded so that neighbouring entries do not both light: one at y 140
		// with height 20 covers 140 to 159, and the next starts at 160.
		const bool inside = mouse.x >= at.x && mouse.x <= at.x + size.x && mouse.y >= at.y && mouse.y < at.y + size.y;
		if (!inside)
		{
			highlight->HideAndHold();
			continue;
		}
		// A button or icon of the row (a flag, a building button) answers its own clicks.
		const bool onRow = hovered == nullptr || hovered == highlight || dynamic_cast<const CGuiControl*>(hovered) == nullptr;
		if (event.m_action == CInputEvent::ACTION_RELEASED && event.m_button == CInputEvent::BUTTON_LEFT && onRow
			&& j < m_BoxRows[box].size())
		{
			// The action is copied out of the catalogue before it runs, and the loop is left right
			// after, because an action may change the page and redraw the lists being walked here.
			const CLedgerBox::RowClick click = m_Catalogue.Pages[m_CurrentPage].Boxes[box].OnRowClick;
			m_Context.PlaySound("click");
			event.SetHandled();
			click(*this, m_BoxRows[box][j]);
			return true;
		}
		highlight->ReleaseHold();
		highlight->Show();
	}
	return false;
}

SPoint CLedgerInterface::GetListCorner(const CFixedWindow& boxWindow, const CGuiObject& list) const
{
	// Adds up the three nested offsets: a ledger at (100, 50), a box at (20, 80) and a list at (5,
	// 10) put the corner at (125, 140).
	return LedgerPack(m_Window->GetPosition().x + boxWindow.GetPosition().x + list.GetPosition().x,
		m_Window->GetPosition().y + boxWindow.GetPosition().y + list.GetPosition().y);
}

void CLedgerInterface::DefaultClearRows(CLedgerInterface& ledger)
{
	ledger.GetBoxRows2(ledger.GetCurrentBox()).clear();
}

void CLedgerInterface::OnArmyRowClick(CLedgerInterface& ledger, CLedgerRow row)
{
	// The row names its unit and looks it up at the click, so a unit that has gone since the row
	// was drawn gives null and the click does nothing.
	CUnit* unit = row.FindUnit();
	if (unit == nullptr)
		return;
	ledger.GetContext().GetState().GotoUnit(*unit);
}

void CLedgerInterface::OnProvinceRowClick(CLedgerInterface& ledger, CLedgerRow row)
{
	if (const CProvince* province = row.FindProvince())
		ledger.GetContext().GetState().CenterMapOn(*province);
}
