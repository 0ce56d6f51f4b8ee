/*
 * Asks the country's AI for its threat figure towards another country; a figure of 0 or less
 * fails.
 */
#include "triggers/IsThreatTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

bool CIsThreatTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetCountryAI().GetThreat(GetOther(scope, OTHER_ROOT)) > 0;
}

std::string CIsThreatTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	// The same OTHER_ROOT argument as in Evaluate keeps text and test on one country.
	return LocaliseSense("IS_THREAT1", "IS_NOT_THREAT1", negated) + " " + Highlight(GetOther(scope, OTHER_ROOT).GetName()) + " " +
		LocaliseSense("IS_THREAT2", "IS_NOT_THREAT2", negated) + "\n";
}
