#include "triggers/ProvinceIdTrigger.h"

#include "effects/ScriptScope.h"

bool CProvinceIdTrigger::Evaluate(CScriptScope& scope) const
{
	return scope.GetProvinceId() == m_Province;
}

void CProvinceIdTrigger::ReadValue(const CToken& value)
{
	m_Province = ReadIntValue(value);
}

std::string CProvinceIdTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("PROVINCE_IS", "PROVINCE_IS_NOT", negated, GetProvinceName(m_Province));
}
