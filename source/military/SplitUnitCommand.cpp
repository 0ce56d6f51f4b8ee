/*
 * Splits a unit by dealing its sub-units to two sides and moving one side into a new unit created
 * next to it.
 */
#include "military/SplitUnitCommand.h"

#include "military/SubUnit.h"
#include "military/SubUnitTransfer.h"
#include "military/Unit.h"
#include "script/Keywords.h"

#include <algorithm>

CSplitUnitCommand::CSplitUnitCommand()
	: CUnitCommandOf(KEYWORD_SPLIT_UNIT)
{
}

CSplitUnitCommand::CSplitUnitCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_SPLIT_UNIT, &unit, unit.GetName())
{
}

bool CSplitUnitCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->GetNumSubUnits() > 1;
}

void CSplitUnitCommand::Execute()
{
	CUnit* source = ResolveUnit();
	if (source == nullptr || source->GetNumSubUnits() < 2)
		return;
	CUnit* created = CreateUnitBeside(*source, source->IsNavy(), true);
	std::vector<CSubUnit*> sorted = source->GetSubUnits();
	// A stable sort keeps sub-units that compare equal in the unit's own order.
	std::stable_sort(sorted.begin(), sorted.end(), CompareSubUnitsForSplit);
	std::vector<CSubUnit*> stay;
	std::vector<CSubUnit*> go;
	CFixedPoint staySum;
	CFixedPoint goSum;
	for (CSubUnit* subUnit : sorted)
	{
		// The shorter side is served first, then the weaker; a full tie goes to the new unit.
		// Strengths 1000, 800, 600, 400 give 1000 + 400 and 800 + 600.
		const bool toStay = stay.size() != go.size() ? stay.size() < go.size() : staySum < goSum;
		(toStay ? stay : go).push_back(subUnit);
		(toStay ? staySum : goSum) += subUnit->GetStrength();
	}
	DetachInto(*source, *created, go);
}
