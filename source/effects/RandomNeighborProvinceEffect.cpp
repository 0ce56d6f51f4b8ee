/*
 * Picks one neighbouring province that has a valid owner and passes the limit, then runs or
 * describes the children there. Both paths go through Choose, which refills the candidate list
 * each time.
 */
#include "effects/RandomNeighborProvinceEffect.h"

#include "effects/ScriptScope.h"

bool CRandomNeighborProvinceEffect::Choose(CScriptScope& scope, CScriptScope& chosen)
{
	m_Candidates.clear();
	// The limit is tested on a copy, so the caller's scope keeps its own province.
	CScriptScope copy(scope);
	for (int province : GetNeighbourProvinces(scope))
	{
		if (!HasValidOwner(province))
			continue;
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			m_Candidates.push_back(province);
	}
	return PickProvince(scope, m_Candidates, chosen);
}

void CRandomNeighborProvinceEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope chosen;
	if (Choose(scope, chosen))
		RunChildren(chosen, flag);
}

std::string CRandomNeighborProvinceEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	CScriptScope chosen;
	return Choose(scope, chosen) ? DescribeChildren(chosen, depth, pending, flag) : std::string();
}
