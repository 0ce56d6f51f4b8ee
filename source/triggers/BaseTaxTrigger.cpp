/*
 * Compares the base tax of the scope's province with a fixed-point limit read from the script.
 */
#include "triggers/BaseTaxTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CBaseTaxTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	// A tax equal to the limit is enough; without a province the test fails.
	return province != nullptr && province->GetBaseTax() >= m_Value;
}

void CBaseTaxTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CBaseTaxTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("BASE_TAX_MORE_THAN", "BASE_TAX_LESS_THAN", negated) + "\xA7Y " + FixedPointToDisplayString(m_Value, 1) +
		"\xA4\xA7W\n";
}
