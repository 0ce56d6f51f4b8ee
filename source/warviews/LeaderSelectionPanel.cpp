/*
 * Runs the window that picks a leader for a unit's slot. Open stores the unit, slot and requester;
 * BuildList gathers, sorts and filters the player's free leaders into a list of ids; Refresh puts
 * the visible stretch of them into a fixed set of rows. Sorting rebuilds the list, while scrolling
 * only refreshes it. Choose and OnNoLeader post the assignment as a command and close the window.
 * Units and leaders are kept by id and looked up at each use, since either can vanish while the
 * window is open.
 */
#include "warviews/LeaderSelectionPanel.h"

#include <algorithm>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxType.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollRange.h"
#include "gui/WindowType.h"
#include "military/AssignLeaderCommand.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "warviews/LeaderListEntry.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// The order is that of the sort keys: OnSortClick takes the last digit of the name minus one
	// as the key.
	const char* const LEADER_SORT_BUTTONS[CLeaderSelectionPanel::NUM_SORT_KEYS] = {"sort_button_01", "sort_button_02",
		"sort_button_03", "sort_button_04", "sort_button_05"};

	// Whole rows that fit the list's height: 300 over rows of 40 gives 7. A missing type or a row
	// height of zero or less gives 0, which also avoids dividing by zero.
	int CountVisibleEntries(const CListBox* list, const CGuiManager& gui)
	{
		const auto* listType = list != nullptr ? dynamic_cast<const CListBoxType*>(list->GetType()) : nullptr;
		const auto* rowType = dynamic_cast<const CWindowType*>(gui.FindType("leader_entry"));
		if (listType == nullptr || rowType == nullptr || rowType->GetSize().y <= 0)
			return 0;
		return listType->GetDefinition().size.y / rowType->GetSize().y;
	}
}

CLeaderSelectionPanel::CLeaderSelectionPanel(CViewContext& context)
	: m_Context(context)
	, m_BackCallback(this, &CLeaderSelectionPanel::OnBack)
	, m_NoLeaderCallback(this, &CLeaderSelectionPanel::OnNoLeader)
	, m_SortCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CLeaderSelectionPanel::OnSortClick)
{
	m_Window = context.GetGui().CreateWindow("leader_selection_panel", context.GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->Connect(this);
	if (auto* back = dynamic_cast<CGuiControl*>(FindElement(*m_Window, "back_button")))
		back->Connect(&m_BackCallback);
	if (auto* none = dynamic_cast<CGuiControl*>(FindElement(*m_Window, "noleader_button")))
		none->Connect(&m_NoLeaderCallback);
	for (const char* name : LEADER_SORT_BUTTONS)
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*m_Window, name)))
			button->Connect(&m_SortCallback);
	m_Slider = dynamic_cast<CScrollbar*>(m_Window->Find(GUI_KIND_SCROLLBAR, "external_scroll_slider_list"));
	if (m_Slider != nullptr)
		m_Slider->Connect(this);
	m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "leaderlist"));
	m_RowCount = CountVisibleEntries(m_List, context.GetGui());
	// These rows are made once and refilled by Refresh, so scrolling creates no windows.
	for (int i = 0; i < m_RowCount; ++i)
		m_Rows.push_back(std::make_unique<CLeaderListEntry>(*this, context.GetGui(), context.GetGuiParent()));
	BuildList();
	if (m_Slider != nullptr)
		m_Slider->SetValue(0.0f, false, false);
}

CLeaderSelectionPanel::~CLeaderSelectionPanel()
{
	// The list box holds pointers to the rows, so it is emptied before they are destroyed.
	if (m_List != nullptr)
		m_List->RemoveAllItems();
	m_Rows.clear();
	if (m_Slider != nullptr)
		m_Slider->Disconnect(this);
	if (m_Window != nullptr)
	{
		m_Window->Disconnect(this);
		m_Window->Release();
	}
}

// The scrollbar can go before the panel does; dropping the pointer keeps the destructor and later
// calls off it.
void CLeaderSelectionPanel::OnScrollbarDeleted(CScrollbar* scrollbar)
{
	if (scrollbar == m_Slider)
		m_Slider = nullptr;
}

// A navy leaves out generals and an army leaves out admirals. With no unit neither is left out,
// and the no-leader button is disabled because there is nothing to clear.
void CLeaderSelectionPanel::Open(const CUnit* unit, int slot, const void* requester)
{
	m_Unit = unit != nullptr ? RefToUnit(*unit) : CObjectRef();
	m_Slot = slot;
	m_Requester = requester;
	m_NoGenerals = unit != nullptr && unit->IsNavy();
	m_NoAdmirals = unit != nullptr && unit->IsArmy();
	if (m_Window != nullptr)
	{
		SetButtonEnabled(FindElement(*m_Window, "noleader_button"), unit != nullptr);
		ShowChild(*m_Window, "no_leader_button_label", unit != nullptr);
	}
	BuildList();
	Refresh();
}

// Closes the window for its requester, or for anyone when no requester is set, and returns null.
// For another asker it stays open and the current requester is returned.
const void* CLeaderSelectionPanel::CloseFor(const void* asker)
{
	if (m_Requester != nullptr && m_Requester != asker)
		return m_Requester;
	m_Requester = nullptr;
	HideWindow();
	return nullptr;
}

bool CLeaderSelectionPanel::IsOpen() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CLeaderSelectionPanel::HideWindow()
{
	if (IsOpen())
		m_Window->Hide();
}

int CLeaderSelectionPanel::GetSortFigure(const CLeader& leader, int key)
{
	switch (key)
	{
	case 0:
		return leader.GetManeuver();
	case 1:
		return leader.GetOffensive();
	case 2:
		return leader.GetDefensive();
	case 3:
		return static_cast<int>(leader.GetTraits().size());
	default:
		// The raw fixed-point number keeps the fractions, so skills that differ by less than one
		// still sort apart.
		return leader.GetTotalSkill().GetRaw();
	}
}

// Ids whose leader no longer exists are skipped, so the result can be shorter than the stored
// list.
std::vector<CLeader*> CLeaderSelectionPanel::GetLeaders() const
{
	std::vector<CLeader*> leaders;
	for (const CIdPair& id : m_Leaders)
	{
		if (CLeader* leader = CLeader::Find(id))
			leaders.push_back(leader);
	}
	return leaders;
}

void CLeaderSelectionPanel::BuildList()
{
	std::vector<CLeader*> leaders;
	const CCountry* country = m_Context.GetPlayerTag().GetCountry();
	if (country != nullptr)
		for (CLeader* leader : country->GetLeaders())
		{
			const bool leftOut = (m_NoGenerals && leader->IsGeneral()) || (m_NoAdmirals && leader->IsAdmiral());
			// Leaders already with a unit are not offered, so choosing one never takes him from
			// another post.
			if (leader->IsEnabled() && !leftOut && leader->GetUnit() == nullptr)
				leaders.push_back(leader);
		}
	// The stable sort keeps leaders with equal figures in the country's order, so ties do not jump
	// about.
	std::stable_sort(leaders.begin(), leaders.end(), [this](const CLeader* a, const CLeader* b) {
		const int left = GetSortFigure(*a, m_SortKey);
		const int right = GetSortFigure(*b, m_SortKey);
		return m_Descending ? left > right : left < right;
	});
	// Counted before the unit's own filter: with 12 free leaders of whom 8 can command the unit,
	// the label reads 8/12.
	m_Total = static_cast<int>(leaders.size());
	if (const CUnit* unit = FindUnit(m_Unit))
		std::erase_if(leaders, [unit](const CLeader* leader) { return !leader->CanCommand(*unit); });
	m_Leaders.clear();
	for (const CLeader* leader : leaders)
		m_Leaders.push_back(leader->GetPair());
	if (m_Slider == nullptr)
		return;
	const int eligible = static_cast<int>(m_Leaders.size());
	// The bounds hold 1000 per row: 20 leaders and 8 rows give an upper bound of 12000. The
	// minimum of one row keeps the range from being empty when everything fits.
	m_Slider->SetRange(SScrollRange::Make(0, std::max(1, eligible - m_RowCount) * 1000, 1000));
	if (eligible <= m_RowCount)
		m_Slider->SetValue(0.0f, false, false);
}

// The slider's value is read as a row index with the fraction dropped, so 3.7 starts the list at
// index 3.
int CLeaderSelectionPanel::GetFirstShown() const
{
	return m_Slider != nullptr ? static_cast<int>(m_Slider->GetValue()) : 0;
}

// Also shows the window and brings it to the front, so any call opens the panel.
void CLeaderSelectionPanel::Refresh()
{
	if (m_List == nullptr || m_Window == nullptr)
		return;
	m_List->RemoveAllItems();
	const int first = GetFirstShown();
	const int eligible = static_cast<int>(m_Leaders.size());
	// The index runs over the leaders and the second counter over the filled rows, so a leader who
	// is gone leaves no blank row.
	for (int i = 0, shown = 0; shown < m_RowCount && first + i < eligible; ++i)
	{
		const CLeader* leader = CLeader::Find(m_Leaders[static_cast<std::size_t>(first + i)]);
		if (leader == nullptr)
			continue;
		CLeaderListEntry& row = *m_Rows[static_cast<std::size_t>(shown++)];
		row.SetLeader(*leader, m_Unit, m_Slot);
		m_List->AddItem(&row, false);
		row.Show();
	}
	m_List->Refresh();
	SetElementText(FindElement(*m_Window, "leaders_showing_value"), IntToString(eligible) + "/" + IntToString(m_Total));
	m_Window->Show();
	m_Window->BringToFront();
}

// If the unit is gone the click does nothing and the window stays open. The requester is cleared
// on closing, so that the next CloseFor is not refused on behalf of an old one.
void CLeaderSelectionPanel::Choose(const CLeader& leader)
{
	const CUnit* unit = FindUnit(m_Unit);
	if (unit == nullptr)
		return;
	m_Context.PlaySound("click");
	m_Context.PostCommand(std::make_unique<CAssignLeaderCommand>(*unit, m_Slot, &leader));
	m_Requester = nullptr;
	HideWindow();
}

// Unlike Choose, closes the window even when the unit is gone; only the command is left out.
void CLeaderSelectionPanel::OnNoLeader()
{
	if (const CUnit* unit = FindUnit(m_Unit))
		m_Context.PostCommand(std::make_unique<CAssignLeaderCommand>(*unit, m_Slot, CLeader::GetNoLeader()));
	m_Requester = nullptr;
	HideWindow();
}

void CLeaderSelectionPanel::EnableSortButtons(bool enabled) const
{
	if (m_Window == nullptr)
		return;
	for (const char* name : LEADER_SORT_BUTTONS)
		SetButtonEnabled(FindElement(*m_Window, name), enabled);
}

void CLeaderSelectionPanel::OnSortClick(CGuiObject* button)
{
	if (button == nullptr)
		return;
	m_Context.PlaySound("click");
	EnableSortButtons(false);
	const std::string name = button->GetTypeName();
	// "sort_button_03" gives '3' - '0' - 1 = 2. An empty name gives -1, and a key out of range
	// changes no sorting.
	const int key = name.empty() ? -1 : name.back() - '0' - 1;
	if (key >= 0 && key < NUM_SORT_KEYS)
	{
		// A second click on the same key turns the order round; a new key starts with the highest
		// first.
		m_Descending = key == m_SortKey ? !m_Descending : true;
		m_SortKey = key;
		BuildList();
		Refresh();
	}
	EnableSortButtons(true);
	CLog("unitview", __LINE__, LOG_GAME) << "Sorting " << m_SortKey << " " << m_Descending << std::endl;
}

void CLeaderSelectionPanel::OnWheel(int amount)
{
	if (m_Slider == nullptr)
		return;
	if (static_cast<int>(m_Leaders.size()) > m_RowCount)
	{
		// A positive amount moves towards the top: value 5 with a step of 1 becomes 4. The clamp
		// keeps it within the slider's range.
		const float value = m_Slider->GetValue() - static_cast<float>(amount) * m_Slider->GetStepSize();
		m_Slider->SetValue(std::clamp(value, m_Slider->GetMinValue(), m_Slider->GetMaxValue()), true, false);
	}
	else
		m_Slider->SetValue(0.0f, false, false);
	Refresh();
}

void CLeaderSelectionPanel::OnChanged(CScrollbar* scrollbar)
{
	if (scrollbar != m_Slider)
		return;
	// When all leaders fit, the slider is held at zero, or the first rows would scroll out of view
	// for nothing.
	if (static_cast<int>(m_Leaders.size()) <= m_RowCount && m_Slider->GetValue() != 0.0f)
		m_Slider->SetValue(0.0f, false, false);
	Refresh();
}

void CLeaderSelectionPanel::OnMouseWheel(float delta)
{
	// Only the direction counts, so a delta of 3 and one of 0.5 both move a single step.
	if (delta != 0.0f)
		OnWheel(delta > 0.0f ? 1 : -1);
}
