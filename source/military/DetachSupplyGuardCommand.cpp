/*
 * Moves one picked regiment into a new army beside its old one. The order refers to the unit and
 * not to the regiment, so IsValid and Execute each pick the regiment from the army as it then
 * stands.
 */
#include "military/DetachSupplyGuardCommand.h"

#include "military/Army.h"
#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CDetachSupplyGuardCommand::CDetachSupplyGuardCommand()
	: CUnitCommandOf(KEYWORD_DETACH_SUPPLY_GUARD)
{
}

CDetachSupplyGuardCommand::CDetachSupplyGuardCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_DETACH_SUPPLY_GUARD, &unit, unit.GetName())
{
}

bool CDetachSupplyGuardCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	if (unit == nullptr || unit->AsArmy() == nullptr || unit->IsRetreating() || unit->GetNumSubUnits() < 2)
		return false;
	return PickSupplyGuardSubUnit(*unit->AsArmy()) != nullptr;
}

void CDetachSupplyGuardCommand::Execute()
{
	CUnit* source = ResolveUnit();
	const CArmy* army = source != nullptr ? source->AsArmy() : nullptr;
	CSubUnit* guard = army != nullptr ? PickSupplyGuardSubUnit(*army) : nullptr;
	// A unit not found, one that is no army and a failed pick all end here, before a new unit is
	// raised.
	if (guard == nullptr)
		return;
	CUnit* created = CreateUnitBeside(*source, false, false);
	DetachInto(*source, *created, {guard});
}
