/*
 * Carries out the order that sets a unit's reinforcement default; the unit is resolved anew for
 * the check and for the execution, so one that no longer exists is passed over.
 */
#include "military/AllowedReplaceCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"

CAllowedReplaceCommand::CAllowedReplaceCommand()
	: CUnitSwitchCommandOf(KEYWORD_ALLOWED_REPLACE, KEYWORD_ALLOWED_REPLACE)
{
}

CAllowedReplaceCommand::CAllowedReplaceCommand(const CUnit& unit, bool allowedReplace)
	: CUnitSwitchCommandOf(KEYWORD_ALLOWED_REPLACE, KEYWORD_ALLOWED_REPLACE, unit, unit.GetName(), allowedReplace)
{
}

bool CAllowedReplaceCommand::IsValid() const
{
	return ResolveUnit() != nullptr;
}

void CAllowedReplaceCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetReinforcementDefault(m_Value);
}
