/*
 * Compares the garrison of the scope's province with a fixed-point value from script.
 */
#include "triggers/GarrisonTrigger.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CGarrisonTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	// Equality holds, and a missing province fails even for a value of 0.
	return province != nullptr && province->GetGarrison() >= m_Value;
}

void CGarrisonTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CGarrisonTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("GARRISON_MORE_THAN", "GARRISON_LESS_THAN", negated) + " \xA7Y" + FixedPointToDisplayString(m_Value, 1) +
		"%\xA7W\n";
}
