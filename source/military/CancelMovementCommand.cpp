/*
 * Builds, checks and carries out the order to halt a unit. Both the check and the execution look
 * the unit up anew, so a unit that is gone makes the order invalid, and executing it does nothing.
 */
#include "military/CancelMovementCommand.h"

#include "military/Army.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"
#include "script/Keywords.h"

CCancelMovementCommand::CCancelMovementCommand()
	: CUnitCommandOf(KEYWORD_CANCEL_MOVEMENT)
{
}

CCancelMovementCommand::CCancelMovementCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_CANCEL_MOVEMENT, &unit, unit.GetName())
{
}

bool CCancelMovementCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	if (unit == nullptr)
		return false;
	const CArmy* army = unit->AsArmy();
	return !unit->IsRetreating() || (army != nullptr && army->IsHidden());
}

void CCancelMovementCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->StopMovement();
}
