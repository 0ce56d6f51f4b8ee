/*
 * Supplies the core provinces of the scope's country as candidates; without a country there are
 * none and the result is false.
 */
#include "triggers/AnyCoreProvinceTrigger.h"

#include "country/Country.h"

bool CAnyCoreProvinceTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	const CCountry* country = scope.FindCountry();
	return country && VisitProvinces(country->GetCoreProvinces(), copy, visit);
}

std::string CAnyCoreProvinceTrigger::GetLabel(CScriptScope& scope) const
{
	return GetProvinceListLabel(scope);
}
