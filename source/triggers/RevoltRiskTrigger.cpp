#include "triggers/RevoltRiskTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

#include <cstdint>

bool CRevoltRiskTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	return province != nullptr && province->GetRevoltRisk().GetRaw() > std::int64_t{m_Value} * 1000;
}

void CRevoltRiskTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CRevoltRiskTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("REVOLT_RISK_HIGHER_THAN", "REVOLT_RISK_LOWER_THAN", negated, std::to_string(m_Value));
}
