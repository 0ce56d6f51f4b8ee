/*
 * Searches the countries that the scope's country could release for the one named by the tag base.
 */
#include "triggers/IsPossibleVassalTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

#include <algorithm>

bool CIsPossibleVassalTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	// Kept in one local so that both iterators belong to the same list; the second part of each
	// entry is matched against the tag's index.
	const auto vassals = country->GetReleasableCountries();
	const int index = GetTag().GetIndex();
	return std::any_of(vassals.begin(), vassals.end(), [index](const auto& entry) { return entry.second == index; });
}

std::string CIsPossibleVassalTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return Highlight(GetTag().GetName()) + LocaliseSense("IS_A_POSSIBLE_VASSAL", "IS_NOT_A_POSSIBLE_VASSAL", negated) + "\n";
}
