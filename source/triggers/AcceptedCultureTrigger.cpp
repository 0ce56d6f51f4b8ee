/*
 * Looks up the culture the script asks for in the country's accepted list, and names a culture in
 * the tooltip without evaluating the condition.
 */
#include "triggers/AcceptedCultureTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CAcceptedCultureTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// The rebels' culture is no culture of a country's list.
	const CCulture* culture = IsRebels() ? nullptr : GetTargetCulture(scope);
	// A missing country or culture makes the test fail.
	return country != nullptr && culture != nullptr && country->IsAcceptedCulture(culture);
}

std::string CAcceptedCultureTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const CScriptScope& root = scope.GetRoot();
	const CCulture* culture = GetCulture();
	// THIS and FROM are taken from the root scope, not from the scope an enclosing block has moved
	// to.
	if (IsThis())
		culture = GetPrimaryCultureOf(root.GetCountry());
	else if (IsFrom())
		culture = GetPrimaryCultureOf(root.GetFromCountry());
	return GetCultureLine("IS_ACCEPTED_CULTURE", "IS_NOT_ACCEPTED_CULTURE", negated, culture);
}
