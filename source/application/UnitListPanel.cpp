/*
 * Turns the map selection into a choice of unit panel and keeps the list window in step with that
 * choice. Choose sorts the selected units into armies and navies and tests for battles first, then
 * for a lone unit, then for a list. Show takes the result, hides the window for any other panel,
 * and rebuilds the rows when the listed ids differ from m_Listed or the window was hidden. Units
 * are remembered by id between calls, so a click on the merge button looks them up again through
 * GetListedUnits instead of using old pointers.
 */
#include "application/UnitListPanel.h"

#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/PositionType.h"
#include "gui/TextBox.h"
#include "gui/WindowsBelowLine.h"
#include "map/MapSelection.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/MergeUnitsCommand.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "script/ValueText.h"

#include <algorithm>
#include <string>

namespace
{
const char* const UNIT_LIST_WINDOW = CUnitListPanel::WINDOW_TYPE;
const char* const UNIT_LIST_ROW = "multi_unitpanel_entry";

// Whether the unit fights a battle whose other side still has strength.
bool IsInLiveBattle(const CUnit& unit)
{
	const CCombat* combat = unit.GetCombat();
	if (combat == nullptr || !combat->IsBattle() || combat->GetAttacker() == nullptr || combat->GetDefender() == nullptr)
		return false;
	bool attacking = false;
	// The unit's side is found by looking for it among the attackers; a unit not found there
	// counts as a defender, so its enemy is the attacking side.
	for (const CUnit* attacker : combat->GetAttackerUnits())
		attacking = attacking || attacker == &unit;
	const CCombatSide* enemy = attacking ? combat->GetDefender() : combat->GetAttacker();
	return enemy->GetWholeStrength() > 0;
}

// Ids can be compared with an earlier list even after some of its units are deleted, which
// pointers would not allow.
std::vector<CIdPair> UnitListIds(const std::vector<CUnit*>& units)
{
	std::vector<CIdPair> ids;
	ids.reserve(units.size());
	for (const CUnit* unit : units)
		ids.push_back(unit->GetPair());
	return ids;
}

SPoint UnitListPosition(CGuiManager& gui, const char* name)
{
	const auto* position = dynamic_cast<const CPositionType*>(gui.FindType(name));
	return position != nullptr ? position->GetPosition() : SPoint{};
}

void SetUnitListText(CFixedWindow& window, const char* name, const std::string& text)
{
	if (auto* box = dynamic_cast<CTextBox*>(window.Find(GUI_KIND_TEXTBOX, name)))
		box->SetText(text);
}
}

CUnitListPanel::SChoice CUnitListPanel::Choose(const CMapSelection& selection)
{
	SChoice choice;
	std::vector<CUnit*> armies;
	std::vector<CUnit*> navies;
	CUnit* armyInBattle = nullptr;
	CUnit* navyInBattle = nullptr;
	bool navyListed = false;
	for (CTooltipSource* item : selection)
	{
		auto* unit = dynamic_cast<CUnit*>(item);
		if (unit == nullptr || (!unit->IsArmy() && !unit->IsNavy()))
			continue;
		std::vector<CUnit*>& kind = unit->IsArmy() ? armies : navies;
		// The flag is set again when each kind gets its first member, so the later kind wins:
		// army, navy, army, navy lists the navies, while navy, army, army, navy lists the armies.
		if (kind.empty())
			navyListed = unit->IsNavy();
		kind.push_back(unit);
		CUnit*& inBattle = unit->IsArmy() ? armyInBattle : navyInBattle;
		// Only the first unit of each kind found in a live battle is kept, so selection order
		// decides between several battles.
		if (inBattle == nullptr && IsInLiveBattle(*unit))
			inBattle = unit;
	}
	if (armyInBattle != nullptr || navyInBattle != nullptr)
	{
		choice.panel = armyInBattle != nullptr ? PANEL_LAND_BATTLE : PANEL_NAVAL_BATTLE;
		choice.unit = armyInBattle != nullptr ? armyInBattle : navyInBattle;
		return choice;
	}
	// A single army wins over any number of navies. A single navy is shown whenever the armies do
	// not number exactly one, so three armies and one navy give the navy's panel.
	if (armies.size() == 1 || (armies.size() != 1 && navies.size() == 1))
	{
		choice.panel = PANEL_SINGLE_UNIT;
		choice.unit = armies.size() == 1 ? armies.front() : navies.front();
		choice.listed = {choice.unit};
		return choice;
	}
	if (armies.empty() && navies.empty())
		return choice;
	choice.panel = PANEL_UNIT_LIST;
	choice.listed = navyListed ? navies : armies;
	choice.canMerge = CMergeUnitsCommand::CanMergeUnits(choice.listed);
	// GetCount covers the whole selection, not just the listed kind: two armies selected together
	// with two navies count as four and cannot be reorganised.
	choice.canReorganise = choice.canMerge && selection.GetCount() == 2;
	return choice;
}

CUnitListPanel::CUnitListPanel(CGuiManager* gui, SActions actions)
	: m_Gui(gui)
	, m_Actions(std::move(actions))
{
	// Leaving here keeps m_Window null; Show, IsShown and the destructor test for that, and no
	// rows are ever made.
	if (m_Gui == nullptr || m_Gui->FindType(UNIT_LIST_WINDOW) == nullptr)
		return;
	m_Window = m_Gui->CreateWindow(UNIT_LIST_WINDOW);
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	const auto bind = [this](const char* name, std::function<void()> action) {
		if (auto* control = dynamic_cast<CGuiControl*>(m_Window->FindChild(name)))
		{
			// Connect gets a raw pointer, so m_Handlers owns the handler and keeps it for the life
			// of the panel. The actions capture this, which must therefore stay at one address.
			m_Handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)}));
			control->Connect(m_Handlers.back().get());
		}
	};
	bind("mergebutton", [this] { m_Actions.merge(GetListedUnits()); });
	bind("reorganizebutton", [this] { m_Actions.reorganise(); });
	bind("close_all_button", [this] { m_Actions.closeAll(); });
}

CUnitListPanel::~CUnitListPanel()
{
	// The rows go first because taking them off needs the window. The handlers are members,
	// destroyed only after this body, so they still exist while the window is released.
	ReleaseRows();
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
	}
}

std::vector<CUnit*> CUnitListPanel::GetListedUnits() const
{
	std::vector<CUnit*> units;
	for (const CIdPair& id : m_Listed)
	{
		// An id that finds nothing, or an object that is not a unit, is skipped, so the result can
		// be shorter than m_Listed or empty.
		if (auto* unit = dynamic_cast<CUnit*>(FindObjectById(id)))
			units.push_back(unit);
	}
	return units;
}

bool CUnitListPanel::IsShown() const
{
	return m_Window != nullptr && m_Window->IsShown();
}

CWindowsBelowLine* CUnitListPanel::GetUnderIcons() const
{
	// Calling an empty std::function would throw, so an unset action is answered with null here.
	return m_Actions.underIcons ? m_Actions.underIcons() : nullptr;
}

void CUnitListPanel::ReleaseRows()
{
	for (CFixedWindow* row : m_Rows)
	{
		// Each row is detached from its parent before it is released, so the list window keeps no
		// child that this panel has given up.
		m_Window->RemoveChild(row);
		row->Hide();
		row->Release();
	}
	m_Rows.clear();
}

void CUnitListPanel::Rebuild(const std::vector<CUnit*>& units)
{
	ReleaseRows();
	// The ids are stored even when the row type is missing, so Show does not see a changed list
	// and rebuild on each call.
	m_Listed = UnitListIds(units);
	if (m_Gui->FindType(UNIT_LIST_ROW) == nullptr)
		return;
	SPoint at = UnitListPosition(*m_Gui, "unitlist_start");
	const SPoint step = UnitListPosition(*m_Gui, "unitlist_offset");
	for (const CUnit* unit : units)
	{
		CFixedWindow* row = m_Gui->CreateWindow(UNIT_LIST_ROW);
		if (row == nullptr)
			continue;
		// The row hangs under the list's root: it is drawn and picked right over the list's frame wherever the frame
		// stands among the other windows, and moves with it. Its place is measured from the list's corner.
		m_Window->AddChild(std::string(UNIT_LIST_ROW) + "_" + std::to_string(m_Rows.size()), row);
		row->SetPosition(at);
		SetUnitListText(*row, "name", unit->GetName());
		SetUnitListText(*row, "strength", FormatAbbreviatedNumber(unit->GetTotalStrength().GetWhole(), 1));
		row->Show();
		m_Rows.push_back(row);
		// The place advances only after a row was made, so a failed row leaves no gap. With a step
		// of (0, 40), rows stand 0, 40 and 80 below the start.
		at = SPoint{at.x + step.x, at.y + step.y};
	}
}

void CUnitListPanel::Show(const SChoice& choice)
{
	if (m_Window == nullptr)
		return;
	if (choice.panel != PANEL_UNIT_LIST)
	{
		m_Window->Hide();
		ReleaseRows();
		m_Listed.clear();
		return;
	}
	// The comparison includes order, so the same units selected in another order also rebuild the
	// rows.
	if (UnitListIds(choice.listed) != m_Listed || !m_Window->IsShown())
	{
		m_Window->Show();
		if (CWindowsBelowLine* line = GetUnderIcons())
			line->Place(*m_Window, WINDOW_TYPE);
		else
			m_Window->PlaceBelow(0);
		Rebuild(choice.listed);
	}
	// Taking the front needs a non-empty list, which Choose guarantees for PANEL_UNIT_LIST. From
	// here on the summary and buttons are refreshed on each call, even when the rows stay.
	const bool navies = choice.listed.front()->IsNavy();
	int strength = 0;
	for (const CUnit* unit : choice.listed)
		strength += unit->GetTotalStrength().GetWhole();
	const std::string count = std::to_string(choice.listed.size());
	SetUnitListText(*m_Window, "count", navies ? std::to_string(strength) : FormatAbbreviatedNumber(strength, 1));
	SetUnitListText(*m_Window, "desc", Localise1(navies ? "MIL_NUM_NAVIES" : "MIL_NUM_ARMIES", "NUM", count));
	for (const auto& [name, enabled] : {std::pair{"mergebutton", choice.canMerge}, std::pair{"reorganizebutton", choice.canReorganise}})
	{
		if (auto* button = dynamic_cast<CGuiControl*>(m_Window->FindChild(name)))
			enabled ? button->Enable() : button->Disable();
	}
}
