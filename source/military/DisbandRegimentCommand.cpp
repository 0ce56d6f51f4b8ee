/*
 * Takes a single sub-unit out of its unit and hands it to the game state as fallen. The command
 * refers to the sub-unit and reaches the unit through it.
 */
#include "military/DisbandRegimentCommand.h"

#include "gamestate/GameState.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CDisbandRegimentCommand::CDisbandRegimentCommand()
	: CUnitCommandOf(KEYWORD_DISBAND_REGIMENT)
{
}

CDisbandRegimentCommand::CDisbandRegimentCommand(const CSubUnit& subUnit)
	: CUnitCommandOf(KEYWORD_DISBAND_REGIMENT, &subUnit, subUnit.GetName())
{
}

int CDisbandRegimentCommand::GetReferenceKey() const
{
	// The command points at a sub-unit, so its reference goes by that keyword.
	return KEYWORD_SUB_UNIT;
}

bool CDisbandRegimentCommand::IsValid() const
{
	const CSubUnit* subUnit = ResolveSubUnit();
	const CUnit* unit = subUnit != nullptr ? subUnit->GetUnit() : nullptr;
	return unit != nullptr && !unit->IsInCombat() && !unit->IsInSiege();
}

void CDisbandRegimentCommand::Execute()
{
	CSubUnit* subUnit = ResolveSubUnit();
	CUnit* unit = subUnit != nullptr ? subUnit->GetUnit() : nullptr;
	if (unit == nullptr || unit->IsInCombat())
		return;
	// The sub-unit leaves the unit first, so the unit no longer counts it once it is among the
	// fallen.
	unit->RemoveSubUnit(subUnit);
	CGameState::GetInstance()->AddFallenSubUnit(subUnit, CSubUnit::DEATH_DISBANDED);
}
