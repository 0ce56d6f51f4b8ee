/*
 * Calls a country getter chosen by the derived class and compares its result with the script's
 * value.
 */
#include "triggers/CountryFigureTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CCountryFigureTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// The member pointer needs a country to be called on, so the null test comes first.
	return country != nullptr && (country->*m_Figure)() >= m_Value;
}

void CCountryFigureTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CCountryFigureTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine(m_Key, m_NegatedKey, negated, FixedPointToDisplayString(m_Value, 1));
}
