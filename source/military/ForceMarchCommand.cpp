/*
 * Ties a unit's forced march to its script keywords, its idea check and its effect. The check and
 * the effect look the unit up separately, so a unit gone by execution changes nothing.
 */
#include "military/ForceMarchCommand.h"

#include "country/Idea.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CForceMarchCommand::CForceMarchCommand()
	: CUnitSwitchCommandOf(KEYWORD_FORCE_MARCH, KEYWORD_MARCH)
{
}

CForceMarchCommand::CForceMarchCommand(const CUnit& unit, bool march)
	: CUnitSwitchCommandOf(KEYWORD_FORCE_MARCH, KEYWORD_MARCH, unit, unit.GetName(), march)
{
}

bool CForceMarchCommand::IsValid() const
{
	return HasIdeaAbility(ResolveUnit(), IDEA_FORCE_MARCH);
}

void CForceMarchCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit == nullptr)
		return;
	if (m_Value)
		unit->StartForcedMarch();
	else
		unit->StopForcedMarch();
}
