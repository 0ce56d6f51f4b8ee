/*
 * Looks the name read by the base class up in both flag sets of the country.
 */
#include "triggers/HasCountryFlagTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Flags.h"
#include "rules/Localise.h"

bool CHasCountryFlagTrigger::Evaluate(CScriptScope& scope) const
{
	CCountry* country = scope.FindCountry();
	// Either set is enough; the hidden flags are asked only when the ordinary ones lack the name.
	return country != nullptr && (country->GetFlags().HasFlag(GetName()) || country->GetHiddenFlags().HasFlag(GetName()));
}

std::string CHasCountryFlagTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_COUNTRY_FLAG", "HAVE_NOT_COUNTRY_FLAG", negated) + "'" + Highlight(GetName()) + "'\n";
}
