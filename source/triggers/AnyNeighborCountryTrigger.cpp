/*
 * Supplies the neighbours of the scope's country as candidates; without a country there are none
 * and the result is false.
 */
#include "triggers/AnyNeighborCountryTrigger.h"

#include "country/Country.h"
#include "rules/Localise.h"

bool CAnyNeighborCountryTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CCountry* country = scope.FindCountry();
	return country && VisitCountries(country->GetNeighbours(), Tag, copy, visit);
}

std::string CAnyNeighborCountryTrigger::GetLabel(CScriptScope&) const
{
	return Localise("NEIGHBOR_COUNTRY_STARTS");
}
