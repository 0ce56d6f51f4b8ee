/*
 * Compares the culture of the scope's province with the target culture from the base class, which
 * may depend on the scope.
 */
#include "triggers/CultureTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CCultureTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	const CCulture* culture = GetTargetCulture(scope);
	return province != nullptr && culture != nullptr && province->GetCulture() == culture;
}

std::string CCultureTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetCultureLine("HAVE_CULTURE", "HAVNT_CULTURE", negated, GetCulture());
}
