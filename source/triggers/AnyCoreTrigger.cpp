/*
 * Chooses its candidates by what the scope holds; a province takes precedence when a country is
 * set as well.
 */
#include "triggers/AnyCoreTrigger.h"

#include "country/Country.h"
#include "map/Province.h"
#include "rules/Localise.h"

bool CAnyCoreTrigger::VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	if (scope.GetProvinceId() != 0)
		return VisitCoreCountries(scope, copy, visit);
	// With neither a province nor a valid country there is nothing to visit.
	if (!scope.GetCountry().IsValid())
		return false;
	const CCountry* country = scope.FindCountry();
	if (!country)
		return false;
	// The copy drops its country, so the block is tested with the province alone.
	copy.SetCountry(CCountryTag());
	return VisitProvinces(country->GetCoreProvinces(), copy, visit);
}

bool CAnyCoreTrigger::VisitWishCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
{
	return VisitCoreCountries(scope, copy, visit);
}

bool CAnyCoreTrigger::VisitCoreCountries(const CScriptScope& scope, CScriptScope& copy, const Visit& visit)
{
	const CProvince* province = scope.FindProvince();
	// A province that is not found yields false, which also covers wishes asked for in a country
	// scope.
	return province && VisitCountries(province->GetCores(), Tag, copy, visit);
}

std::string CAnyCoreTrigger::GetLabel(CScriptScope&) const
{
	return Localise("ANY_CORE_STARTS");
}
