/*
 * Compares a province's remaining nationalism years with an integer from script.
 */
#include "triggers/NationalismTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CNationalismTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	// The comparison is strict, unlike the at-least tests of the related triggers: a value of 5
	// fails at 5 years and holds at 6.
	return province != nullptr && province->GetNationalismYears() > m_Value;
}

void CNationalismTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNationalismTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("NATIONALISM_HIGHER_THAN", "NATIONALISM_LOWER_THAN", negated, std::to_string(m_Value));
}
