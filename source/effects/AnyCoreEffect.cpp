#include "effects/AnyCoreEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

namespace
{
// The countries with a core on the scope's province.
std::vector<CCountryTag> CoreHolders(const CProvince& province)
{
	std::vector<CCountryTag> holders;
	for (const CCountryTag& tag : province.GetCores())
		holders.push_back(tag);
	return holders;
}

// The provinces the scope's country has a core on; none when the country is not valid.
std::vector<int> CoreProvinces(const CScriptScope& scope)
{
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	return country ? country->GetCoreProvinces() : std::vector<int>();
}

// A fresh copy of the scope holding the core holder without a province.
CScriptScope WithHolder(const CScriptScope& scope, const CCountryTag& holder)
{
	CScriptScope copy(scope);
	copy.SetCountry(holder);
	copy.SetProvinceId(0);
	return copy;
}

// A fresh copy of the scope holding the core province without a country.
CScriptScope WithCoreProvince(const CScriptScope& scope, int province)
{
	CScriptScope copy(scope);
	copy.SetCountry(CCountryTag());
	copy.SetProvinceId(province);
	return copy;
}
}

void CAnyCoreEffect::Execute(CScriptScope& scope, int flag)
{
	if (const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr)
	{
		for (const CCountryTag& holder : CoreHolders(*province))
		{
			CScriptScope copy = WithHolder(scope, holder);
			if (LimitHolds(copy))
				RunChildren(copy, flag);
		}
		return;
	}
	if (scope.GetProvinceId() != 0)
		return;
	for (int core : CoreProvinces(scope))
	{
		CScriptScope copy = WithCoreProvince(scope, core);
		if (LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CAnyCoreEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	if (const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr)
	{
		std::vector<std::string> names;
		CCountryTag last;
		for (const CCountryTag& holder : CoreHolders(*province))
		{
			CScriptScope copy = WithHolder(scope, holder);
			if (LimitHolds(copy))
			{
				names.push_back(holder.GetName());
				last = holder;
			}
		}
		if (names.empty())
			return std::string();
		// The children are described with the last holder, the province kept.
		CScriptScope copy(scope);
		copy.SetCountry(last);
		return HighlightedHeader(names) + DescribeChildren(copy, depth + 1, pending, flag);
	}
	std::string text;
	if (scope.GetProvinceId() != 0)
		return text;
	for (int core : CoreProvinces(scope))
	{
		CScriptScope copy = WithCoreProvince(scope, core);
		if (LimitHolds(copy))
			text += DescribeChildren(copy, depth, pending, flag);
	}
	return text;
}
