/*
 * Compares the sex of the country's ruler with the yes or no from script.
 */
#include "triggers/FemaleTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CFemaleTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// Without a country both values fail, so "no" is not simply the opposite of "yes".
	return country != nullptr && country->GetMonarch().IsFemale() == m_Value;
}

void CFemaleTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CFemaleTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateKey("RULER_IS_FEMALE", "RULER_IS_MALE", m_Value, negated);
}
