#include "military/PatrolCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CPatrolCommand::CPatrolCommand()
	: CUnitCommandOf(KEYWORD_PATROL)
{
}

CPatrolCommand::CPatrolCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_PATROL, &unit, unit.GetName())
{
}

bool CPatrolCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->IsNavy();
}

void CPatrolCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetPatrol(!unit->IsPatrolling());
}
