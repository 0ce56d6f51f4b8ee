/*
 * Runs or describes the child effects for the rivals in the scope country's AI list, leaving the
 * limit and the own-country check to the base class.
 */
#include "effects/RivalCountriesEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

namespace
{
std::vector<CCountryTag> RivalCountries(const CScriptScope& scope)
{
	std::vector<CCountryTag> tags;
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (country != nullptr)
	{
		// The tags are copied out first, so children that change the rival list cannot disturb the
		// loop over them.
		for (const CCountryAI::SCountryWish& wish : country->GetCountryAI().GetRivals())
			tags.push_back(wish.country);
	}
	return tags;
}
}

void CRivalCountriesEffect::Execute(CScriptScope& scope, int flag)
{
	RunForOtherCountries(RivalCountries(scope), scope, flag);
}

std::string CRivalCountriesEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	return DescribeOtherCountries(RivalCountries(scope), scope, depth, pending, flag);
}
