#include "triggers/ProvinceGroupTrigger.h"

#include "map/NamedProvinceGroup.h"

std::string CProvinceGroupTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	CScriptScope childScope(scope);
	if (!m_Group.GetProvinceIds().empty())
		childScope.SetProvinceId(0);
	return GetHeaderTooltip(scope, childScope, negated, depth, GetLabel(scope));
}

bool CProvinceGroupTrigger::VisitCandidates(CScriptScope&, CScriptScope& copy, const Visit& visit) const
{
	return VisitProvinces(m_Group.GetProvinceIds(), copy, visit);
}

std::string CProvinceGroupTrigger::GetLabel(CScriptScope&) const
{
	return m_Group.GetDisplayName();
}
