/*
 * Supplies the provinces owned by the scope's country as candidates; without a country there are
 * none and the result is false.
 */
#include "triggers/AnyOwnedProvinceTrigger.h"

#include "country/Country.h"

bool CAnyOwnedProvinceTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CCountry* country = scope.FindCountry();
	return country && VisitProvinces(country->GetOwnedProvinces(), copy, visit);
}

std::string CAnyOwnedProvinceTrigger::GetLabel(CScriptScope& scope) const
{
	return GetProvinceListLabel(scope);
}
