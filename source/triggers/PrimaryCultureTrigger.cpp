#include "triggers/PrimaryCultureTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CPrimaryCultureTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const CCulture* culture = GetTargetCulture(scope);
	return country != nullptr && culture != nullptr && country->GetPrimaryCulture() == culture;
}

std::string CPrimaryCultureTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetCultureLine("IS_PRIMARY_CULTURE", "IS_NOT_PRIMARY_CULTURE", negated, GetTargetCulture(scope));
}
