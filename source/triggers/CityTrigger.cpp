/*
 * Compares whether the scope's province is a city with a yes or no from the script.
 */
#include "triggers/CityTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CCityTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	// A missing province fails before the comparison, so it does not satisfy "no" either.
	return province != nullptr && province->IsCity() == m_Value;
}

void CCityTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CCityTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("IS_A_CITY", "IS_NOT_CITY", m_Value, negated);
}
