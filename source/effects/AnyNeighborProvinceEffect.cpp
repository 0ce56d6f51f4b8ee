/*
 * Visits the neighbours of the scope's province on one reused copy of the scope, changing its
 * province each time. The owner test comes first, so the limit is never evaluated for a province
 * without a valid owner.
 */
#include "effects/AnyNeighborProvinceEffect.h"

#include "effects/ScriptScope.h"

void CAnyNeighborProvinceEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope copy(scope);
	for (int province : GetNeighbourProvinces(scope))
	{
		copy.SetProvinceId(province);
		if (HasValidOwner(province) && LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CAnyNeighborProvinceEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	std::string text;
	CScriptScope copy(scope);
	for (int province : GetNeighbourProvinces(scope))
	{
		copy.SetProvinceId(province);
		if (HasValidOwner(province) && LimitHolds(copy))
			text += DescribeChildren(copy, depth + 1, pending, flag);
	}
	return text;
}
