/*
 * Supplies the members of the country's coalition as candidates for the block.
 */
#include "triggers/AnyAllyTrigger.h"

#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "rules/Localise.h"

bool CAnyAllyTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CCountry* country = scope.FindCountry();
	const CCoalition* coalition = country ? country->GetCoalition() : nullptr;
	// Without a coalition there are no candidates, not even the country itself, so the result is
	// false.
	return coalition && VisitCountries(coalition->GetMembers(), Tag, copy, visit);
}

std::string CAnyAllyTrigger::GetLabel(CScriptScope&) const
{
	return Localise("ANY_ALLY_STARTS");
}
