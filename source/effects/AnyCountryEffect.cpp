/*
 * Runs the children once for each country that owns at least one province and passes the limit.
 * The description lists the names of all passing countries in one header and describes the
 * children once, with the last of them as the scope's country.
 */
#include "effects/AnyCountryEffect.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"

namespace
{
// The countries of the database that exist, from index 1 on.
std::vector<CCountryTag> ExistingCountries()
{
	// The list is complete before any child runs, so a country that loses its last province on the
	// way is still visited.
	std::vector<CCountryTag> tags;
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	for (size_t i = 1; i < countries.size(); ++i)
	{
		if (countries[i]->GetNumOwnedProvinces() > 0)
			tags.push_back(countries[i]->GetTag());
	}
	return tags;
}
}

void CAnyCountryEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope copy(scope);
	for (const CCountryTag& country : ExistingCountries())
	{
		copy.SetCountry(country);
		if (LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CAnyCountryEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	CScriptScope copy(scope);
	std::vector<std::string> names;
	CCountryTag last;
	for (const CCountryTag& country : ExistingCountries())
	{
		copy.SetCountry(country);
		if (LimitHolds(copy))
		{
			names.push_back(country.GetName());
			last = country;
		}
	}
	if (names.empty())
		return std::string();
	copy.SetCountry(last);
	return HighlightedHeader(names) + DescribeChildren(copy, depth + 1, pending, flag);
}
