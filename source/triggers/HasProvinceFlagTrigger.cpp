/*
 * Looks up the name held by the string base in the flags of the scope's province, and words the
 * same question for tooltips.
 */
#include "triggers/HasProvinceFlagTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Flags.h"
#include "rules/Localise.h"

bool CHasProvinceFlagTrigger::Evaluate(CScriptScope& scope) const
{
	CProvince* province = scope.FindProvince();
	// A missing province counts as having no flag.
	return province != nullptr && province->GetFlags().HasFlag(GetName());
}

std::string CHasProvinceFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_PROVINCE_FLAG", "HAVE_NOT_PROVINCE_FLAG", negated) + "'" + Highlight(GetName()) + "'\n";
}
