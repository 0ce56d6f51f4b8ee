/*
 * Applies the shared flag age check to the flags of the scope's province.
 */
#include "triggers/HadProvinceFlagTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CHadProvinceFlagTrigger::Evaluate(CScriptScope& scope) const
{
	CProvince* province = scope.FindProvince();
	// A missing province fails before any flag is looked up.
	return province != nullptr && HasHadFlag(province->GetFlags());
}

std::string CHadProvinceFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetAgeLine("HAD_PROVINCE_FLAG_AT_LEAST", "HAD_PROVINCE_FLAG_LESS_THAN", negated);
}
