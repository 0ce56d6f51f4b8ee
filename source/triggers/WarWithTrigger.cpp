/*
 * Asks the scope's country whether it is at war with the tag GetOther yields, and passes the wish
 * for such a war on as antagonism.
 */
#include "triggers/WarWithTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CWarWithTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->IsAtWarWith(GetOther(scope, OTHER_ROOT));
}

std::string CWarWithTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("IS_AT_WAR_WITH", "IS_AT_PEACE_WITH", negated, GetOther(scope, OTHER_ROOT).GetName());
}

void CWarWithTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	const CCountryTag other = GetOther(scope, OTHER_ROOT);
	const CCountryTag& own = ai.GetCountry();
	// Antagonism cannot serve a wish for peace, and a war between two other countries is not this
	// player's to start.
	if (negated || (!(scope.GetCountry() == own) && !(other == own)))
		return;
	ai.AddAntagonize(other == own ? scope.GetCountry() : other, weight);
}
