/*
 * Runs or describes the children for each province of the scope's country that passes the limit;
 * the texts are joined without a header of their own.
 */
#include "effects/AnyOwnedEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

namespace
{
// Returned by value, so children that change ownership cannot disturb the loop over the list.
std::vector<int> OwnedProvinceIds(const CScriptScope& scope)
{
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	return country ? country->GetOwnedProvinces() : std::vector<int>();
}
}

void CAnyOwnedEffect::Execute(CScriptScope& scope, int flag)
{
	for (int province : OwnedProvinceIds(scope))
	{
		CScriptScope copy(scope);
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CAnyOwnedEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	std::string text;
	for (int province : OwnedProvinceIds(scope))
	{
		CScriptScope copy(scope);
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			text += DescribeChildren(copy, depth, pending, flag);
	}
	return text;
}
