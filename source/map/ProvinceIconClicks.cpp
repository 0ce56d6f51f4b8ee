// The province's battle and siege icons on the map: a click selects the player's unit in the fight, or the province.
#include "map/Province.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace
{
// Null when there is no game state or it has no idler; both selection methods then return without
// doing anything.
CIdlerServices* IconClickObserver()
{
	CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->HasIdler() ? state->GetIdler() : nullptr;
}

// Takes the first match in list order, so further units of the same country are passed over; null
// when there is none.
CUnit* FirstUnitOfTag(const CUnitList& units, const CCountryTag& tag)
{
	for (CUnit* unit : units)
	{
		if (unit->GetCountry() == tag)
			return unit;
	}
	return nullptr;
}

// The side of the fight the player stands on: 1 the first country's, 0 the second's, -1 neither.
int PlayerSideOf(const CCountryTag& first, const CCountryTag& second)
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (!player.IsValid())
		return -1;
	// The first country is tested first, so it wins if both tags are the player's.
	return player == first ? 1 : player == second ? 0 : -1;
}
}

bool CProvince::OnBattleIconClick(const CCountryTag& first, const CCountryTag& second)
{
	// A player on neither side gives -1 and the click selects nothing. The result is false either
	// way.
	if (const int side = PlayerSideOf(first, second); side >= 0)
		SelectBattleUnit(CGameState::GetInstance()->GetPlayerTag(), side == 1);
	return false;
}

bool CProvince::OnSiegeIconClick(const CCountryTag& first, const CCountryTag& second)
{
	if (const int side = PlayerSideOf(first, second); side >= 0)
		SelectSiegeUnit(CGameState::GetInstance()->GetPlayerTag(), side == 1);
	return false;
}

// Looks for the player's unit on the named side first and on the other side second, so a unit is
// still found when the sides are the other way round in the battle.
void CProvince::SelectBattleUnit(const CCountryTag& tag, bool attackerSide)
{
	CIdlerServices* observer = IconClickObserver();
	if (observer == nullptr)
		return;
	const CCombat* battle = GetBattle();
	// Without a battle the click falls back to the province itself.
	if (battle == nullptr)
	{
		observer->ClearSelection();
		observer->CenterMapOn(*this);
		if (!IsRegistered())
			observer->AddToSelection(this);
		return;
	}
	const CUnitList& named = attackerSide ? battle->GetAttackerUnits() : battle->GetDefenderUnits();
	const CUnitList& other = attackerSide ? battle->GetDefenderUnits() : battle->GetAttackerUnits();
	CUnit* unit = FirstUnitOfTag(named, tag);
	const bool onNamedSide = unit != nullptr;
	if (unit == nullptr)
		unit = FirstUnitOfTag(other, tag);
	// This comes before ClearSelection, so a click that finds no usable unit leaves the current
	// selection as it was.
	if (unit == nullptr || !unit->IsSourceValid())
		return;
	if (onNamedSide)
		observer->CloseAllPanels();
	observer->ClearSelection();
	observer->AddToSelection(unit);
}

void CProvince::SelectSiegeUnit(const CCountryTag& tag, bool attackerSide)
{
	CIdlerServices* observer = IconClickObserver();
	if (observer == nullptr)
		return;
	const CCombat* siege = GetSiege();
	// On the attacker's side the method ends here even when no unit qualifies, so the map does not
	// move. A defender, or a click without a siege, gets the province instead. Unlike the battle
	// case, nothing here calls ClearSelection.
	if (siege != nullptr && attackerSide)
	{
		CUnit* unit = FirstUnitOfTag(siege->GetAttackerUnits(), tag);
		if (unit != nullptr && unit->IsSourceValid() && !unit->IsSelected())
			observer->AddToSelection(unit);
		return;
	}
	observer->CenterMapOn(*this);
	if (!IsRegistered())
		observer->AddToSelection(this);
}
