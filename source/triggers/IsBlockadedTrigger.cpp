/*
 * Compares the blockade state of the scope's province with the yes/no value, and puts that
 * province's name before the tooltip's state line.
 */
#include "triggers/IsBlockadedTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CIsBlockadedTrigger::Evaluate(CScriptScope& scope) const
{
	// Id 0 gives null here, which fails both values.
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	return province != nullptr && province->IsBlockaded() == m_Value;
}

void CIsBlockadedTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsBlockadedTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return Highlight(GetProvinceName(scope.GetProvinceId())) + " " +
		GetStateLine("HAVE_BLOCKADE_IN", "HAVE_NO_BLOCKADED", m_Value, negated);
}
