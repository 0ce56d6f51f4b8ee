#include "triggers/PreviousOwnerTrigger.h"

#include "effects/ScriptScope.h"

bool CPreviousOwnerTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountryTag previousOwner;
	return scope.FindProvince() != nullptr && previousOwner == GetOther(scope, OTHER_ROOT);
}

std::string CPreviousOwnerTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return LocaliseSense("IS_PREVIOUS_OWNER", "IS_NOT_PREVIOUS_OWNER", negated) + " " +
		Highlight(GetOther(scope, OTHER_ROOT).GetName()) + "\n";
}
