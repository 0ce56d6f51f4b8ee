/*
 * Sets an army's hide-in-fortress switch. The unit is looked up anew for the check and for the
 * execution.
 */
#include "military/HideInFortressCommand.h"

#include "military/Army.h"
#include "script/Keywords.h"

CHideInFortressCommand::CHideInFortressCommand()
	: CUnitSwitchCommandOf(KEYWORD_HIDE_IN_FORTRESS, KEYWORD_HIDE)
{
}

CHideInFortressCommand::CHideInFortressCommand(const CUnit& unit, bool hide)
	: CUnitSwitchCommandOf(KEYWORD_HIDE_IN_FORTRESS, KEYWORD_HIDE, unit, unit.GetName(), hide)
{
}

bool CHideInFortressCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && !unit->IsGarrison();
}

void CHideInFortressCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	// A unit that is missing or is no army ends up as null here, so the order passes without
	// effect.
	if (CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr)
		army->SetHideInFortress(m_Value);
}
