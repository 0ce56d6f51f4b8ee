/*
 * Offers the threat list of the scope country's computer player to the base's visitor; without a
 * country nothing is visited and the result is false.
 */
#include "triggers/ThreatCountriesTrigger.h"

#include "country/Country.h"
#include "rules/Localise.h"

bool CThreatCountriesTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CCountry* country = scope.FindCountry();
	return country && VisitCountries(country->GetCountryAI().GetThreatCountries(), WishCountry, copy, visit);
}

std::string CThreatCountriesTrigger::GetLabel(CScriptScope&) const
{
	return Localise("THREAT_COUNTRY_STARTS");
}
