/*
 * Runs or describes the children for the countries on the threat list of the scope country's AI;
 * the base class does the walk.
 */
#include "effects/ThreatCountriesEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

namespace
{
// Copies the tags out, so children that change the threat list cannot disturb the walk. No valid
// country gives an empty list.
std::vector<CCountryTag> ThreatCountries(const CScriptScope& scope)
{
	std::vector<CCountryTag> tags;
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (country != nullptr)
	{
		for (const CCountryAI::SCountryWish& wish : country->GetCountryAI().GetThreatCountries())
			tags.push_back(wish.country);
	}
	return tags;
}
}

void CThreatCountriesEffect::Execute(CScriptScope& scope, int flag)
{
	RunForOtherCountries(ThreatCountries(scope), scope, flag);
}

std::string CThreatCountriesEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	return DescribeOtherCountries(ThreatCountries(scope), scope, depth, pending, flag);
}
