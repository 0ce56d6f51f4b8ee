/*
 * Applies the shared flag age check to the country's ordinary flags.
 */
#include "triggers/HadCountryFlagTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CHadCountryFlagTrigger::Evaluate(CScriptScope& scope) const
{
	CCountry* country = scope.FindCountry();
	// A scope without a country fails before any flag is looked up.
	return country != nullptr && HasHadFlag(country->GetFlags());
}

std::string CHadCountryFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetAgeLine("HAD_COUNTRY_FLAG_AT_LEAST", "HAD_COUNTRY_FLAG_LESS_THAN", negated);
}
