#include "triggers/PreviousOwnerTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CPreviousOwnerTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	// The newest owner of the history is the present one; the one before it is the previous owner.
	const CCountryTag previousOwner = province->GetHistoryOwner(1);
	return previousOwner.GetIndex() == GetOther(scope, OTHER_ROOT).GetIndex();
}

std::string CPreviousOwnerTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return LocaliseSense("IS_PREVIOUS_OWNER", "IS_NOT_PREVIOUS_OWNER", negated) + " " +
		Highlight(GetOther(scope, OTHER_ROOT).GetName()) + "\n";
}
