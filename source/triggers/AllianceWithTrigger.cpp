/*
 * Tests whether the country resolved by GetOther is in the coalition, and turns the same condition
 * into wishes for a computer player.
 */
#include "triggers/AllianceWithTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "effects/ScriptScope.h"

bool CAllianceWithTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const CCoalition* coalition = country ? country->GetCoalition() : nullptr;
	// A country without a coalition fails the test.
	return coalition != nullptr && coalition->IsMember(GetOther(scope, OTHER_ROOT));
}

std::string CAllianceWithTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("HAVE_ALLIANCE_WITH", "HAVE_N0T_ALLIANCE_WITH", negated, GetOther(scope, OTHER_ROOT).GetName());
}

void CAllianceWithTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	const CCountryTag other = GetOther(scope, OTHER_ROOT);
	const CCountryTag& own = ai.GetCountry();
	// An alliance between two foreign countries gives this computer player nothing to wish for.
	if (!(scope.GetCountry() == own) && !(other == own))
		return;
	const CCountryTag& target = other == own ? scope.GetCountry() : other;
	// With weight 10 befriending gets 10 and antagonising -10; under a "not" the signs swap.
	const int wish = negated ? -weight : weight;
	ai.AddBefriend(target, wish);
	ai.AddAntagonize(target, -wish);
}
