/*
 * Drives the window for one unit, rebuilt by SetUnit whenever the unit changes, because an army
 * and a navy use different windows. Refresh then writes the unit's present figures into elements
 * found by name, through the flank designer, the ships' rows or the army's fields. The unit is
 * kept as a reference and looked up at each use, so each method has to cope with finding none.
 * Buttons change nothing in the unit directly: they post commands, change the selection or open
 * another panel.
 */
#include "warviews/SingleUnitPanel.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/DetachSlowestCommand.h"
#include "military/Leader.h"
#include "military/SplitUnitCommand.h"
#include "military/SubUnit.h"
#include "military/SubUnitTransfer.h"
#include "panels/ViewHelpers.h"
#include "rules/SubUnitTypeCounts.h"
#include "warviews/FlankDesigner.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/ShipListEntry.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitViewHelpers.h"

#include <map>

namespace
{
	// Ties a flank to the start of its elements' names: "left_" with "morale" gives "left_morale".
	struct SFlankRow
	{
		int flank;
		const char* prefix;
	};
	constexpr SFlankRow FLANK_ROWS[] = {{CUnit::FLANK_LEFT, "left_"}, {CUnit::FLANK_CENTRE, "center_"},
		{CUnit::FLANK_RIGHT, "right_"}, {CUnit::FLANK_RESERVES, "reserve_"}};
	// These portraits share one callback, so OnFlankPortrait tells them apart by name.
	constexpr const char* FLANK_PORTRAITS[] = {"reserve_portrait", "center_portrait", "left_portrait", "right_portrait"};
}

CSingleUnitPanel::CSingleUnitPanel(CUnitPanels& panels)
	: m_Panels(panels)
	, m_NextCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CSingleUnitPanel::OnSelectNext)
	, m_PreviousCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CSingleUnitPanel::OnSelectPrevious)
	, m_SplitCallback(this, &CSingleUnitPanel::OnSplit)
	, m_DetachCallback(this, &CSingleUnitPanel::OnDetachSlowest)
	, m_PortraitCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CSingleUnitPanel::OnFlankPortrait)
	, m_FlankDesignerCallback(this, &CSingleUnitPanel::OnExpandFlankDesigner)
	, m_FlankDesigner(std::make_unique<CFlankDesigner>(panels))
	, m_DetailWindow(std::make_unique<CSubUnitDetailWindow>(panels.GetContext()))
{
	// Built in the body, since connecting the buttons needs the callback members already
	// constructed. With no unit set yet, the army window is made.
	BuildWindow();
}

CSingleUnitPanel::~CSingleUnitPanel()
{
	// Done before the members go, while the callbacks and ship rows the window may still refer to
	// exist.
	ReleaseWindow();
}

CViewContext& CSingleUnitPanel::GetContext() const
{
	return m_Panels.GetContext();
}

CUnit* CSingleUnitPanel::GetUnit() const
{
	return FindUnit(m_Unit);
}

// Connects or disconnects from one table, so both directions cover the same buttons. ReleaseWindow
// also calls it for a navy window; a name without a matching control is passed over, as the cast
// of null gives null.
void CSingleUnitPanel::ConnectArmyButtons(bool connect)
{
	if (m_Window == nullptr)
		return;
	const std::pair<const char*, CGuiMemberCallback<CSingleUnitPanel>*> buttons[] = {{"select_right", &m_NextCallback},
		{"select_left", &m_PreviousCallback}, {"split_half", &m_SplitCallback}, {"detach_slowest", &m_DetachCallback},
		{"expand_flank_designer", &m_FlankDesignerCallback},
		{FLANK_PORTRAITS[0], &m_PortraitCallback}, {FLANK_PORTRAITS[1], &m_PortraitCallback},
		{FLANK_PORTRAITS[2], &m_PortraitCallback}, {FLANK_PORTRAITS[3], &m_PortraitCallback}};
	for (const auto& [name, callback] : buttons)
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*m_Window, name)))
		{
			if (connect)
				control->Connect(callback);
			else
				control->Disconnect(callback);
		}
}

// Chooses the window by the kind of the unit held in m_Unit, so that must be set beforehand. The
// window starts hidden and needs Show afterwards.
void CSingleUnitPanel::BuildWindow()
{
	const CUnit* unit = GetUnit();
	const bool navy = unit != nullptr && unit->IsNavy();
	m_Window = GetContext().GetGui().CreateWindow(navy ? "navy_window" : "single_unitpanel", GetContext().GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	if (navy)
		BuildShipList();
	else
		ConnectArmyButtons(true);
}

void CSingleUnitPanel::ReleaseWindow()
{
	if (m_Window == nullptr)
		return;
	ConnectArmyButtons(false);
	// The list holds plain pointers to rows owned by m_ShipRows, so it is emptied before the rows
	// are destroyed; the other order would leave it with dangling pointers.
	if (auto* list = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "navy_list")))
		list->RemoveAllItems();
	m_ShipRows.clear();
	m_Window->Release();
	m_Window = nullptr;
}

void CSingleUnitPanel::SetUnit(const CUnit* unit)
{
	// Null keeps the panel as it is, and the unit already shown keeps its window, so repeated
	// calls don't rebuild anything.
	if (unit == nullptr || (!m_Unit.IsEmpty() && m_Unit.GetPair() == unit->GetPair()))
		return;
	// Hiding comes first, while the old window still exists, and also closes the designer, leader
	// panel and detail window opened for the former unit. The new reference must be in place
	// before BuildWindow, which reads it to choose the window.
	Hide();
	m_Unit = RefToUnit(*unit);
	ReleaseWindow();
	BuildWindow();
}

void CSingleUnitPanel::Show()
{
	if (m_Window != nullptr && !m_Window->IsVisible())
		m_Window->Show();
}

void CSingleUnitPanel::Hide()
{
	if (m_FlankDesigner->IsVisible())
		m_FlankDesigner->Close();
	m_Panels.GetLeaderPanel().CloseFor(this);
	if (IsVisible())
		m_Window->Hide();
	m_DetailWindow->Hide();
}

bool CSingleUnitPanel::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CSingleUnitPanel::Refresh()
{
	const CUnit* unit = GetUnit();
	if (unit == nullptr || !IsVisible())
		return;
	if (unit->IsNavy())
	{
		RefreshShips(*unit);
		return;
	}
	// While the designer is open it is refreshed instead of the army's fields. If its Refresh
	// returns false it is closed, and the fields are filled again from the next call on.
	if (m_FlankDesigner->IsVisible())
	{
		if (!m_FlankDesigner->Refresh())
			m_FlankDesigner->Close();
		return;
	}
	// From here on a unit that is no navy is taken to be an army.
	RefreshFlanks(*unit->AsArmy());
	RefreshTypeCounts(*unit);
	SetButtonEnabled(FindElement(*m_Window, "detach_slowest"), CanDetachSlowest(unit));
	// A split needs at least two sub-units, one for each side.
	SetButtonEnabled(FindElement(*m_Window, "split_half"), unit->GetNumSubUnits() >= 2);
}

// Counts sub-units by country in the order met, then takes the highest count. For countries 5, 8,
// 8, 5 the counts are 5:2 and 8:2; the strict comparison keeps 5, so the shield doesn't depend on
// the later entries of a tie.
int CSingleUnitPanel::PickDominantCountry(const CArmy& army, int flank)
{
	std::vector<std::pair<int, int>> counts;
	for (const CSubUnit* subUnit : army.GetFlankSubUnits(flank))
	{
		const int country = subUnit->GetCountry().GetIndex();
		auto found = std::find_if(counts.begin(), counts.end(), [country](const auto& entry) { return entry.first == country; });
		if (found == counts.end())
			counts.emplace_back(country, 1);
		else
			++found->second;
	}
	int best = army.GetCountry().GetIndex();
	int most = 0;
	for (const auto& [country, count] : counts)
		if (count > most)
		{
			best = country;
			most = count;
		}
	return best;
}

void CSingleUnitPanel::RefreshFlanks(const CArmy& army)
{
	for (const SFlankRow& row : FLANK_ROWS)
	{
		const std::string prefix = row.prefix;
		const CLeader* leader = army.GetFlankLeader(row.flank);
		CViewContext::SetFlagElement(FindElement(*m_Window, prefix + "shield"), PickDominantCountry(army, row.flank));
		// The leader is used without a null test: a flank without one is expected to give an
		// object whose IsReal is false, and its name is then blank.
		SetElementText(FindElement(*m_Window, prefix + "leader_name"), leader->IsReal() ? leader->GetName() : std::string());
		CGuiObject* portrait = FindElement(*m_Window, prefix + "portrait");
		SetLeaderPortrait(portrait, leader, false);
		CSubUnitTypeCounts counts;
		army.GetTypeCounts(counts, row.flank);
		SetElementText(FindElement(*m_Window, prefix + "total_subunits"), IntToString(army.GetFlankSize(row.flank)));
		SetElementText(FindElement(*m_Window, prefix + "total_subunits_amount"), IntToString(counts.GetTotal()));
		// GetArmyTooltip answers for a portrait only when it carries this scope, so the two
		// strings must stay the same.
		for (const char* name : {"portrait", "total_subunits", "total_subunits_amount"})
			if (CGuiObject* element = FindElement(*m_Window, prefix + name))
				element->SetScope("SingleUnitPanel");
		SetIconFrame(FindElement(*m_Window, prefix + "morale"), GetPercentFrame(army.GetFlankMorale(row.flank), army.GetMaxMorale()));
		SetIconFrame(FindElement(*m_Window, prefix + "frontage"), GetFrontageFrame(army.GetFlankFrontage(row.flank, nullptr)));
	}
}

void CSingleUnitPanel::RefreshTypeCounts(const CUnit& unit)
{
	CSubUnitTypeCounts counts;
	unit.GetTypeCounts(counts);
	// Slots count from 0 here but from 1 in the window: slot 0 fills "slot1", slot 6 fills
	// "slot7". The last argument is the scope string GetArmyTooltip tests for type icons.
	for (int slot = 0; slot < 7; ++slot)
		SetTypeIconAndCount(*m_Window, "slot" + IntToString(slot + 1), GetSlotType(slot), counts.GetCurrent(GetSlotType(slot)),
			"singleunit_typeicon");
}

void CSingleUnitPanel::RefreshShips(const CUnit& navy)
{
	// A changed number of ships forces a rebuild at once. With an equal number, each row is
	// refreshed until one returns false, which also leads to a rebuild.
	bool rebuild = static_cast<int>(m_ShipRows.size()) != navy.GetNumSubUnits();
	for (std::size_t i = 0; !rebuild && i < m_ShipRows.size(); ++i)
		rebuild = !m_ShipRows[i]->Refresh();
	if (rebuild)
		BuildShipList();
	SetElementText(FindElement(*m_Window, "load_capacity_amount"), IntToString(navy.GetTransportCapacity()));
}

// Needs m_Window to be set. Without the list box or the unit it leaves the present rows alone.
void CSingleUnitPanel::BuildShipList()
{
	auto* list = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "navy_list"));
	const CUnit* navy = GetUnit();
	if (list == nullptr || navy == nullptr)
		return;
	// Emptied before the rows are destroyed, because the list doesn't own them.
	list->RemoveAllItems();
	m_ShipRows.clear();
	for (const CSubUnit* ship : navy->GetSubUnits())
	{
		m_ShipRows.push_back(std::make_unique<CShipListEntry>(*this, *ship));
		list->AddItem(m_ShipRows.back().get(), false);
	}
	list->Refresh();
	for (auto& row : m_ShipRows)
		row->Refresh();
}

// Walks the province's units from the given one in either direction, at most n - 1 steps, so it
// never comes back to the unit itself.
CUnit* CSingleUnitPanel::FindNeighbour(const CUnit& unit, bool next)
{
	const CProvince* province = unit.GetLocation();
	if (province == nullptr || province->GetUnits().GetCount() < 2)
		return nullptr;
	std::vector<CUnit*> units;
	for (CUnit* standing : province->GetUnits())
		units.push_back(standing);
	const auto found = std::find(units.begin(), units.end(), &unit);
	if (found == units.end())
		return nullptr;
	const auto n = static_cast<std::ptrdiff_t>(units.size());
	const std::ptrdiff_t start = found - units.begin();
	for (std::ptrdiff_t step = 1; step < n; ++step)
	{
		// In C++ the remainder of a negative number is negative or zero, hence the added n. With 4
		// units and start 0, the previous index is -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last
		// unit.
		CUnit* candidate = units[static_cast<std::size_t>(((next ? start + step : start - step) % n + n) % n)];
		if (candidate->GetCountry().GetIndex() == unit.GetCountry().GetIndex() && candidate->GetKind() == unit.GetKind())
			return candidate;
	}
	return nullptr;
}

// The neighbour is found before the selection is cleared, so a unit standing alone stays selected.
// Only the selection changes here; the panel's own unit is left to SetUnit.
void CSingleUnitPanel::Step(bool next)
{
	const CUnit* unit = GetUnit();
	CUnit* found = unit != nullptr ? FindNeighbour(*unit, next) : nullptr;
	if (found == nullptr)
		return;
	CIdler& state = m_Panels.GetState();
	state.ClearSelection();
	state.AddToSelection(found);
}

void CSingleUnitPanel::OnSelectNext(CGuiObject* button)
{
	(void)button;
	Step(true);
}

void CSingleUnitPanel::OnSelectPrevious(CGuiObject* button)
{
	(void)button;
	Step(false);
}

void CSingleUnitPanel::OnSplit()
{
	if (const CUnit* unit = GetUnit())
		GetContext().PostCommand(std::make_unique<CSplitUnitCommand>(*unit));
}

void CSingleUnitPanel::OnDetachSlowest()
{
	if (const CUnit* unit = GetUnit())
		GetContext().PostCommand(std::make_unique<CDetachSlowestCommand>(*unit));
}

void CSingleUnitPanel::OnExpandFlankDesigner()
{
	const CUnit* unit = GetUnit();
	if (unit == nullptr || !unit->IsArmy())
		return;
	// Closes the leader choice opened from this panel before the designer takes over. The designer
	// gets its army before it opens.
	m_Panels.GetLeaderPanel().CloseFor(this);
	m_FlankDesigner->SetUnit(unit->AsArmy());
	m_FlankDesigner->Open();
}

void CSingleUnitPanel::OnFlankPortrait(CGuiObject* portrait)
{
	const CUnit* unit = GetUnit();
	if (unit == nullptr || portrait == nullptr)
		return;
	const CArmy* army = unit->AsArmy();
	// A hidden army in a siege doesn't offer a choice of leader.
	if (army != nullptr && army->IsHidden() && army->IsInSiege())
		return;
	const std::string name = portrait->GetTypeName();
	// The slot numbers are 0 centre, 1 left, 2 right and 3 reserves, which isn't the order of
	// FLANK_PORTRAITS; a name that matches none of the first three gives 3.
	const int slot = name == "center_portrait" ? 0 : name == "left_portrait" ? 1 : name == "right_portrait" ? 2 : 3;
	m_Panels.GetLeaderPanel().Open(unit, slot, this);
}
