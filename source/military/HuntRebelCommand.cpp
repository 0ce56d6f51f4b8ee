/*
 * Turns rebel hunting on or off for an army.
 */
#include "military/HuntRebelCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CHuntRebelCommand::CHuntRebelCommand()
	: CUnitSwitchCommandOf(KEYWORD_HUNT_REBEL, KEYWORD_REBEL)
{
}

bool CHuntRebelCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->IsArmy();
}

void CHuntRebelCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	// Setting the same value again would restart the hunt, so only a change goes through.
	if (unit != nullptr && unit->IsRebel() != m_Value)
		unit->SetRebel(m_Value);
}
