#include "triggers/ProvinceGroupTrigger.h"

CProvinceGroupTrigger::CProvinceGroupTrigger(const std::string& name, const CList<int>& provinces)
	: m_Name(name), m_Provinces(&provinces)
{
}

std::string CProvinceGroupTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	CScriptScope childScope(scope);
	if (!m_Provinces->IsEmpty())
		childScope.SetProvinceId(0);
	return GetHeaderTooltip(scope, childScope, negated, depth, GetLabel(scope));
}

bool CProvinceGroupTrigger::VisitCandidates(CScriptScope&, CScriptScope& copy, const Visit& visit) const
{
	return VisitProvinces(*m_Provinces, copy, visit);
}

std::string CProvinceGroupTrigger::GetLabel(CScriptScope&) const
{
	return m_Name;
}
