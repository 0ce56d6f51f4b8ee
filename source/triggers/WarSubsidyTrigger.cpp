/*
 * Answers false for every scope, so only the tooltip uses the country named.
 */
#include "triggers/WarSubsidyTrigger.h"

#include "effects/ScriptScope.h"

bool CWarSubsidyTrigger::Evaluate(CScriptScope&) const
{
	return false;
}

std::string CWarSubsidyTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("PAYS_WARSUBSIDY_TO", "PAYS_NOT_WARSUBSIDY_TO", negated, GetOther(scope, OTHER_ROOT).GetName());
}
