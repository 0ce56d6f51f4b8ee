#include "triggers/PureRevoltRiskTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

#include <cstdint>

bool CPureRevoltRiskTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	return province != nullptr && province->GetRawRevoltRisk().GetRaw() > std::int64_t{m_Value} * 1000;
}

void CPureRevoltRiskTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CPureRevoltRiskTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("PURE_REVOLT_RISK_HIGHER_THAN", "PURE_REVOLT_RISK_LOWER_THAN", negated, std::to_string(m_Value));
}
