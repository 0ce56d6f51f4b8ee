/*
 * Asks the country's AI for its rival figure towards another country; a figure above 0 holds.
 */
#include "triggers/IsRivalTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CIsRivalTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetCountryAI().GetRival(GetOther(scope, OTHER_ROOT)) > 0;
}

std::string CIsRivalTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	// Resolves the country as Evaluate does, so both speak of the same one.
	return LocaliseSense("IS_RIVAL_WITH", "IS_NOT_RIVAL_WITH", negated) + " " + Highlight(GetOther(scope, OTHER_ROOT).GetName()) +
		"\n";
}
