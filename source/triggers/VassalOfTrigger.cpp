/*
 * Compares the overlord of the scope's country with the country named, and turns an unmet
 * condition into wishes of the computer player who would be overlord.
 */
#include "triggers/VassalOfTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CVassalOfTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	const CCountryTag& overlord = country->GetOverlordTag();
	// Without the validity check, a country with no overlord could match an invalid tag.
	return overlord.IsValid() && overlord == GetOther(scope, OTHER_ROOT);
}

std::string CVassalOfTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("IS_VASSAL_OF", "IS_NOT_VASSAL_OF", negated, GetOther(scope, OTHER_ROOT).GetName());
}

void CVassalOfTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	if (!negated && GetOther(scope, OTHER_ROOT) == ai.GetCountry() && !Evaluate(scope))
		WantVassal(ai, scope.GetCountry(), weight);
}

void CVassalOfTrigger::WantVassal(CCountryAI& ai, const CCountryTag& country, int weight)
{
	const int sign = ai.IsDiplomatic() ? -1 : 1;
	ai.AddVassalWish(country, weight);
	ai.AddAntagonize(country, sign * weight);
	// The two wishes are always opposite: weight 10 gives antagonise 10 and befriend -10, or the
	// reverse for a diplomatic player.
	ai.AddBefriend(country, -sign * weight);
}
