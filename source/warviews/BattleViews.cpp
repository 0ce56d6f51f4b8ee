/*
 * Scans the selection in its own order with small test functions and hands the first match to one
 * of the three windows it owns. SelectionChanged and ProvinceClicked answer single events, while
 * Update runs again and again and corrects what they opened. Opening a battle window needs an
 * opponent with strength left, but an open one stays with any selected unit in combat, so a battle
 * just decided remains on show until the unit leaves it.
 */
#include "warviews/BattleViews.h"

#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "map/Province.h"
#include "map/MapSelection.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Unit.h"
#include "warviews/CombatView.h"
#include "warviews/NavalCombatView.h"
#include "warviews/SiegeView.h"

namespace
{
	const CUnit* FirstSelectedUnit(const CMapSelection& selection, bool (*test)(const CUnit&))
	{
		for (CTooltipSource* source : selection)
		{
			// The selection can hold other things than units; the cast gives null for those and
			// they are passed over.
			const auto* unit = dynamic_cast<const CUnit*>(source);
			if (unit != nullptr && test(*unit))
				return unit;
		}
		return nullptr;
	}

	bool IsArmyInActiveBattle(const CUnit& unit)
	{
		return unit.IsArmy() && CBattleViews::IsInActiveBattle(unit);
	}

	bool IsNavyInActiveBattle(const CUnit& unit)
	{
		return unit.IsNavy() && CBattleViews::IsInActiveBattle(unit);
	}

	bool IsInAnyCombat(const CUnit& unit)
	{
		return unit.IsInCombat();
	}

	bool IsArmyInSiege(const CUnit& unit)
	{
		return unit.IsArmy() && unit.GetSiege() != nullptr;
	}

	bool IsAnyUnit(const CUnit& unit)
	{
		(void)unit;
		return true;
	}
}

CBattleViews::CBattleViews(CViewContext& context)
	: m_Context(context)
	, m_CombatView(std::make_unique<CCombatView>(context))
	, m_NavalView(std::make_unique<CNavalCombatView>(context))
	, m_SiegeView(std::make_unique<CSiegeView>(context))
{
}

// Defined here because the unique pointers need the complete view classes to delete them, and the
// header only declares those.
CBattleViews::~CBattleViews() = default;

bool CBattleViews::IsInActiveBattle(const CUnit& unit)
{
	const CCombat* combat = unit.GetCombat();
	if (combat == nullptr)
		return false;
	const CCombatSide* opponent = nullptr;
	// The cast merely lets the list search take the pointer; nothing here writes through it.
	CUnit* listed = const_cast<CUnit*>(&unit);
	const CUnitList& attackers = combat->GetAttacker()->GetUnits();
	const CUnitList& defenders = combat->GetDefender()->GetUnits();
	if (attackers.FindFrom(attackers.GetHead(), listed) != nullptr)
		opponent = combat->GetDefender();
	else if (defenders.FindFrom(defenders.GetHead(), listed) != nullptr)
		opponent = combat->GetAttacker();
	// A unit found on neither side has no known opponent and counts as fighting. A listed attacker
	// facing a defender of strength 0 does not, so a won battle opens no window.
	return opponent == nullptr || opponent->GetWholeStrength() > 0;
}

bool CBattleViews::ShowBattleOfSelection(const CMapSelection& selection)
{
	// Armies are searched first, so a fighting army wins over a fighting navy even when the navy
	// comes earlier in the selection.
	if (const CUnit* army = FirstSelectedUnit(selection, IsArmyInActiveBattle))
	{
		m_SiegeView->Close();
		m_CombatView->SetUnit(*army);
		m_CombatView->Open();
		return true;
	}
	if (const CUnit* navy = FirstSelectedUnit(selection, IsNavyInActiveBattle))
	{
		m_SiegeView->Close();
		m_NavalView->SetUnit(*navy);
		m_NavalView->Open();
		return true;
	}
	return false;
}

bool CBattleViews::SelectionChanged(const CMapSelection& selection)
{
	// A battle goes before a siege: once a battle window opens, the besieging armies of the
	// selection are not looked at.
	if (ShowBattleOfSelection(selection))
		return true;
	// A selection with units but no besieger closes the siege window. One without any unit leaves
	// it alone, so a siege opened by a click on a province survives.
	if (const CUnit* besieger = FirstSelectedUnit(selection, IsArmyInSiege))
	{
		const CProvince* province = besieger->GetSiege()->GetLocation();
		if (province != nullptr)
			ShowSiege(province->GetId());
	}
	else if (FirstSelectedUnit(selection, IsAnyUnit) != nullptr)
		m_SiegeView->Close();
	return false;
}

void CBattleViews::ShowSiege(int provinceId)
{
	// The province is set again only for another province or a closed window; repeated calls for
	// the siege on show leave its view as it is.
	if (provinceId != m_SiegeView->GetProvinceId() || !m_SiegeView->IsOpen())
		m_SiegeView->SetProvince(provinceId);
	m_SiegeView->Open();
}

void CBattleViews::ProvinceClicked(int provinceId)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId);
	const CCombat* siege = province != nullptr ? province->GetSiege() : nullptr;
	if (siege != nullptr && !siege->GetAttackers().empty() &&
		province->GetController().GetIndex() == m_Context.GetPlayerTag().GetIndex())
		ShowSiege(provinceId);
	else
		m_SiegeView->Close();
}

void CBattleViews::Update(const CMapSelection& selection)
{
	// A false result from the siege view's Update means that it has nothing more to show.
	if (m_SiegeView->IsOpen() && !m_SiegeView->Update())
		m_SiegeView->Close();
	// With no battle window open, this call at most opens one; its first Update comes with the
	// next call.
	if (!m_CombatView->IsOpen() && !m_NavalView->IsOpen())
	{
		ShowBattleOfSelection(selection);
		return;
	}
	// The looser test is used here on purpose: with the one for active battles the window would
	// close as soon as the other side's strength reached 0.
	const CUnit* unit = FirstSelectedUnit(selection, IsInAnyCombat);
	if (unit == nullptr)
	{
		if (m_CombatView->IsOpen())
			m_CombatView->Close();
		else
			m_NavalView->Close();
	}
	else if (unit->IsArmy())
	{
		// The first fighting unit may have changed from a navy to an army since the last call, so
		// the other window is closed before this one is brought up to date.
		m_NavalView->Close();
		m_CombatView->Open();
		m_CombatView->SetUnit(*unit);
		m_CombatView->Update();
	}
	else
	{
		m_CombatView->Close();
		m_NavalView->Open();
		m_NavalView->SetUnit(*unit);
		m_NavalView->Update();
	}
}

bool CBattleViews::IsShowingBattle() const
{
	return m_CombatView->IsOpen() || m_NavalView->IsOpen();
}

bool CBattleViews::GetTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	// The open check stands before the use of GetWindow, whose result is followed without a null
	// check.
	if (m_CombatView->IsOpen() && m_CombatView->GetWindow()->Contains(&element))
	{
		info = m_CombatView->GetTooltip(element);
		return true;
	}
	if (m_NavalView->IsOpen() && m_NavalView->GetWindow()->Contains(&element))
	{
		info = m_NavalView->GetTooltip(element);
		return true;
	}
	if (m_SiegeView->IsOpen() && m_SiegeView->GetWindow()->Contains(&element))
	{
		info = m_SiegeView->GetTooltip(element);
		return true;
	}
	return false;
}
