/*
 * Switches a unit's march-to-guns setting to the value the order carries; IsValid demands the idea
 * for switching off as well as on, and Execute does nothing when the unit is gone.
 */
#include "military/MarchToGunsCommand.h"

#include "country/Idea.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CMarchToGunsCommand::CMarchToGunsCommand()
	: CUnitSwitchCommandOf(KEYWORD_MARCH_TO_GUNS, KEYWORD_MARCH)
{
}

CMarchToGunsCommand::CMarchToGunsCommand(const CUnit& unit, bool march)
	: CUnitSwitchCommandOf(KEYWORD_MARCH_TO_GUNS, KEYWORD_MARCH, unit, unit.GetName(), march)
{
}

bool CMarchToGunsCommand::IsValid() const
{
	return HasIdeaAbility(ResolveUnit(), IDEA_MARCH_TO_GUNS);
}

void CMarchToGunsCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetMarchToGuns(m_Value);
}
