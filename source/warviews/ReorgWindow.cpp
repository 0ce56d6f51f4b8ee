/*
 * Shows two units side by side and keeps a row for each of their sub-units, each row aiming at the
 * unit on the other side. Open stores the pair and creates the windows, Show makes them visible,
 * and Refresh fills the lists when the sub-unit counts differ from those last shown. Setting both
 * counts to 0 is how Open and OnReload ask for a refill. The rows belong to m_Rows while the list
 * boxes hold plain pointers to them, so lists are emptied before rows are destroyed. Transfers and
 * disbanding go out as commands posted to the context.
 */
#include "warviews/ReorgWindow.h"

#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/ListBox.h"
#include "gui/PositionType.h"
#include "gui/Scrollbar.h"
#include "military/DisbandUnitCommand.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "warviews/ReorgEntry.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// Takes the context as a parameter because it runs for the base class, before m_Context is
	// set. Without the type the listener gets an empty file name.
	std::string FileOfReorgWindow(CViewContext& context)
	{
		const CGuiType* type = context.GetGui().FindType("reorg_window");
		return type != nullptr ? type->GetSourceFile() : std::string();
	}

	// Null for a missing window or a missing list, so callers can pass m_Left and m_Right
	// unchecked.
	CListBox* EntryListOf(const CFixedWindow* window)
	{
		return window != nullptr ? dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, "entry_list")) : nullptr;
	}
}

CReorgWindow::CReorgWindow(CViewContext& context)
	: CFileReloadListener(FileOfReorgWindow(context))
	, m_Context(context)
{
	BuildWindows();
	Close();
}

CReorgWindow::~CReorgWindow()
{
	DestroyWindows();
}

// The first unit alone decides the window type, which suffices because Open refuses units of
// different kinds. New windows are hidden unless m_Open is set, so a rebuild does not reveal a
// closed view.
void CReorgWindow::BuildWindows()
{
	const CUnit* first = FindUnit(m_First);
	const std::string type = first != nullptr && first->IsNavy() ? "navy_window_reorg" : "reorg_window";
	m_Left = m_Context.GetGui().CreateWindow(type, m_Context.GetGuiParent());
	m_Right = m_Context.GetGui().CreateWindow(type, m_Context.GetGuiParent());
	if (m_Left == nullptr || m_Right == nullptr)
		return;
	PlaceWindows();
	for (CFixedWindow* window : {m_Left, m_Right})
	{
		window->SetScope("reorgpanel");
		if (!m_Open)
			window->Hide();
	}
}

void CReorgWindow::SetPosition(SPoint left)
{
	m_Position = left;
	// From now on m_Position outranks the place given by the window type, also for windows built
	// later.
	m_Placed = true;
	PlaceWindows();
}

void CReorgWindow::KeepUnderIcons(const std::string& group)
{
	for (CFixedWindow* window : {m_Left, m_Right})
		if (window != nullptr)
			m_Context.KeepUnderIcons(*window, group);
}

void CReorgWindow::PlaceWindows()
{
	if (m_Left == nullptr || m_Right == nullptr)
		return;
	if (m_Placed)
		m_Left->SetPosition(m_Position);
	const auto* offset = dynamic_cast<const CPositionType*>(m_Context.GetGui().FindType("unitlist_reorgoffset"));
	// Without the offset type the shift is zero and the right window covers the left. With the
	// left at (10, 200) and an offset of (300, 0), the right stands at (310, 200).
	const SPoint shift = offset != nullptr ? offset->GetPosition() : SPoint();
	const SPoint left = m_Left->GetPosition();
	m_Right->SetPosition(SPoint{left.x + shift.x, left.y + shift.y});
}

// The order matters: lists drop their pointers, then the rows go, then the windows holding the
// lists are released. The pointers are nulled so that a second call does nothing.
void CReorgWindow::DestroyWindows()
{
	for (CFixedWindow* window : {m_Left, m_Right})
		if (CListBox* list = EntryListOf(window))
			list->RemoveAllItems();
	m_Rows.clear();
	for (CFixedWindow* window : {m_Left, m_Right})
		if (window != nullptr)
			window->Release();
	m_Left = nullptr;
	m_Right = nullptr;
}

bool CReorgWindow::OnReload()
{
	DestroyWindows();
	BuildWindows();
	// The new lists are empty, so the counts must not match the units at the next Refresh.
	m_FirstCount = 0;
	m_SecondCount = 0;
	if (m_Open)
		Show();
	return m_Left != nullptr && m_Right != nullptr;
}

void CReorgWindow::Open(const CUnit& first, const CUnit& second)
{
	m_FirstCount = 0;
	m_SecondCount = 0;
	// The same pair keeps its windows; the zeroed counts above still have its lists filled again.
	if (m_First.GetPair() == first.GetPair() && m_Second.GetPair() == second.GetPair() && m_Left != nullptr)
		return;
	if (first.GetKind() != second.GetKind())
		return;
	DestroyWindows();
	m_First = RefToUnit(first);
	m_Second = RefToUnit(second);
	BuildWindows();
}

void CReorgWindow::Show()
{
	for (CFixedWindow* window : {m_Left, m_Right})
		if (window != nullptr)
		{
			window->Show();
			window->BringToFront();
		}
	m_Open = true;
}

bool CReorgWindow::Refresh()
{
	const CUnit* first = FindUnit(m_First);
	const CUnit* second = FindUnit(m_Second);
	if (first == nullptr || second == nullptr || first->GetLocation() != second->GetLocation() ||
		first->GetKind() != second->GetKind())
		return false;
	// One transfer from units of 5 and 3 gives 4 and 4, so both counts differ. Both lists are
	// rebuilt together, since m_Rows holds the rows of both sides.
	if (first->GetNumSubUnits() != m_FirstCount || second->GetNumSubUnits() != m_SecondCount)
	{
		const bool navy = first->IsNavy();
		SetTotals(m_Left, *first);
		SetTotals(m_Right, *second);
		for (CFixedWindow* window : {m_Left, m_Right})
			if (CListBox* list = EntryListOf(window))
				list->RemoveAllItems();
		m_Rows.clear();
		m_FirstCount = FillList(m_Left, *first, *second, navy ? "navy_list_entry_reorg" : "reorg_entry", false);
		// The units are swapped here, so these rows move sub-units into the first unit. Passing
		// navy as the side leaves land rows on the first button name.
		m_SecondCount = FillList(m_Right, *second, *first, navy ? "navy_list_entry_reorg" : "reorg_entry_right", navy);
	}
	for (auto& row : m_Rows)
		row->Refresh();
	return true;
}

int CReorgWindow::FillList(CFixedWindow* window, const CUnit& source, const CUnit& target, const std::string& rowType,
	bool rightSide)
{
	CListBox* list = EntryListOf(window);
	// The count is returned even without a list, otherwise Refresh would see a difference and
	// rebuild every time.
	if (list == nullptr)
		return source.GetNumSubUnits();
	CScrollbar* scrollbar = list->GetScrollbar();
	// Read before the rows are added and put back after the list is laid out, so that refilling
	// does not move the view.
	const float scroll = scrollbar != nullptr ? scrollbar->GetValue() : -1.0f;
	for (const CSubUnit* subUnit : source.GetSubUnits())
	{
		m_Rows.push_back(std::make_unique<CReorgEntry>(m_Context, rowType, *subUnit, target, rightSide));
		list->AddItem(m_Rows.back().get(), false);
		m_Rows.back()->Show();
	}
	list->Refresh();
	if (scrollbar != nullptr)
		scrollbar->SetValue(scroll, false, true);
	return source.GetNumSubUnits();
}

void CReorgWindow::SetTotals(CFixedWindow* window, const CUnit& unit) const
{
	if (window == nullptr)
		return;
	if (unit.IsNavy())
	{
		const std::pair<const char*, int> totals[] = {{"load_capacity_amount", unit.GetTransportCapacity()},
			{"trans", unit.GetStrengthOfType(SUBUNIT_TRANSPORT)}, {"gal", unit.GetStrengthOfType(SUBUNIT_GALLEY)},
			{"small", unit.GetStrengthOfType(SUBUNIT_LIGHT_SHIP)}, {"big", unit.GetStrengthOfType(SUBUNIT_BIG_SHIP)}};
		for (const auto& [name, value] : totals)
			SetElementText(FindElement(*window, name), IntToString(value));
		return;
	}
	CSubUnitTypeCounts counts;
	unit.GetTypeCounts(counts);
	// Elements are numbered from 1 and slots from 0: slot 0 fills "slot1", slot 6 fills "slot7".
	for (int slot = 0; slot < 7; ++slot)
		SetTypeIconAndCount(*window, "slot" + IntToString(slot + 1), GetSlotType(slot), counts.GetCurrent(GetSlotType(slot)),
			"reorgpanel");
}

void CReorgWindow::Close()
{
	for (CFixedWindow* window : {m_Left, m_Right})
		if (window != nullptr && window->IsVisible())
			window->Hide();
	// Clearing the reference after posting keeps a second Close from disbanding the same unit
	// again. A unit that still has sub-units keeps its reference, so opening the same pair again
	// can reuse the windows.
	for (CObjectRef* reference : {&m_First, &m_Second})
	{
		const CUnit* unit = FindUnit(*reference);
		if (unit != nullptr && unit->GetNumSubUnits() == 0)
		{
			m_Context.PostCommand(std::make_unique<CDisbandUnitCommand>(*unit));
			*reference = CObjectRef();
		}
	}
	m_Open = false;
}

CTooltipInfo CReorgWindow::GetTooltip(const CGuiObject& element) const
{
	// The rows are searched by containment, as elements of different rows share their type names.
	for (const auto& row : m_Rows)
		if (row->Contains(&element))
			return row->GetTooltip(element);
	return CTooltipInfo();
}
