/*
 * Compares the morale returned by the getter given at construction with a fixed-point value, and
 * shows that value in the tooltip.
 */
#include "triggers/MoraleTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CMoraleTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// Equal morale holds; a country that is not found fails.
	return country != nullptr && (country->*m_Morale)() >= m_Value;
}

void CMoraleTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CMoraleTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense(m_Key, m_NegatedKey, negated) + " \xA7Y" + FixedPointToDisplayString(m_Value, 1) + "%\xA7W\n";
}
