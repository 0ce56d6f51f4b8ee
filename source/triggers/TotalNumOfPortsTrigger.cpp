/*
 * Compares the port count of the scope's country with a whole number from the script; a missing
 * country fails the test.
 */
#include "triggers/TotalNumOfPortsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CTotalNumOfPortsTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// Equality is enough: three ports meet a value of 3.
	return country != nullptr && country->GetNumTotalPorts() >= m_Value;
}

void CTotalNumOfPortsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CTotalNumOfPortsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_TOTAL_PORTS_THAN", "HAVE_LESS_TOTAL_PORTS_THAN", negated, std::to_string(m_Value));
}
