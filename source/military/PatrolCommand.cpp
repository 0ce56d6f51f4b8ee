/*
 * Sets a navy's patrol switch, looking the unit up anew for the check and for the execution.
 */
#include "military/PatrolCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CPatrolCommand::CPatrolCommand()
	: CUnitSwitchCommandOf(KEYWORD_PATROL, KEYWORD_PATROL)
{
}

CPatrolCommand::CPatrolCommand(const CUnit& unit, bool patrol)
	: CUnitSwitchCommandOf(KEYWORD_PATROL, KEYWORD_PATROL, unit, unit.GetName(), patrol)
{
}

bool CPatrolCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->IsNavy();
}

void CPatrolCommand::Execute()
{
	// The navy test is left to IsValid; a unit that no longer resolves is passed over.
	if (CUnit* unit = ResolveUnit())
		unit->SetPatrol(m_Value);
}
