/*
 * Visits the provinces of a group through a copy of the scope, so the caller's own province stays
 * as it was.
 */
#include "effects/ProvinceGroupScopeEffect.h"

#include "effects/ScriptScope.h"
#include "map/NamedProvinceGroup.h"

void CProvinceGroupScopeEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope copy(scope);
	for (int province : m_Group.GetProvinceIds())
	{
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CProvinceGroupScopeEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	std::string text = m_Group.GetDisplayName() + ": \n";
	if (m_Group.GetProvinceIds().empty())
		return text;
	CScriptScope copy(scope);
	// Province 0 stands for no particular province. LimitHolds is not asked here, since the limit
	// is meant for each single province.
	copy.SetProvinceId(0);
	return text + DescribeChildren(copy, depth + 1, pending, flag);
}
