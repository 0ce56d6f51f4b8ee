/*
 * Raises a new navy beside the one ordered. The check is stricter than the execution, which asks
 * again only that the unit resolves and is a navy.
 */
#include "military/DetachBlockadeCommand.h"

#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CDetachBlockadeCommand::CDetachBlockadeCommand()
	: CUnitCommandOf(KEYWORD_DETACH_BLOCKADE)
{
}

bool CDetachBlockadeCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->IsNavy() && !unit->IsMoving() && !unit->IsRetreating() && unit->GetNumSubUnits() > 1;
}

void CDetachBlockadeCommand::Execute()
{
	CUnit* source = ResolveUnit();
	if (source == nullptr || !source->IsNavy())
		return;
	CUnit* created = CreateUnitBeside(*source, true, false);
	DetachInto(*source, *created, {});
}
