/*
 * Splits an army by speed, with CanDetachSlowest deciding both whether the order is valid and
 * whether it runs.
 */
#include "military/DetachSlowestCommand.h"

#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CDetachSlowestCommand::CDetachSlowestCommand()
	: CUnitCommandOf(KEYWORD_DETACH_SLOWEST)
{
}

CDetachSlowestCommand::CDetachSlowestCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_DETACH_SLOWEST, &unit, unit.GetName())
{
}

bool CDetachSlowestCommand::IsValid() const
{
	return CanDetachSlowest(ResolveUnit());
}

void CDetachSlowestCommand::Execute()
{
	CUnit* source = ResolveUnit();
	// The test comes before CreateUnitBeside, so an order that no longer holds leaves no empty
	// army behind.
	if (!CanDetachSlowest(source))
		return;
	CUnit* created = CreateUnitBeside(*source, false, false);
	DetachInto(*source, *created, source->GetSlowestSubUnits());
}
