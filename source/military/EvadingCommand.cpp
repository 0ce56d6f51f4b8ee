/*
 * Carries a unit reference and an on-off value, which the constructor passes to the switch base,
 * and gives the value to the unit when run.
 */
#include "military/EvadingCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CEvadingCommand::CEvadingCommand()
	: CUnitSwitchCommandOf(KEYWORD_EVADING, KEYWORD_EVADING)
{
}

CEvadingCommand::CEvadingCommand(const CUnit& unit, bool evading)
	: CUnitSwitchCommandOf(KEYWORD_EVADING, KEYWORD_EVADING, unit, unit.GetName(), evading)
{
}

bool CEvadingCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CEvadingCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetEvading(m_Value);
}
