/*
 * Takes an integer threshold from script and shows it in the tooltip; a scope whose country is not
 * found fails whatever the threshold.
 */
#include "triggers/NumOfPortsTrigger.h"

#include "effects/ScriptScope.h"

bool CNumOfPortsTrigger::Evaluate(CScriptScope& scope) const
{
	const int portsInCapitalArea = 0;
	return scope.FindCountry() != nullptr && portsInCapitalArea >= m_Value;
}

void CNumOfPortsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumOfPortsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_PORTS_THAN", "HAVE_LESS_PORTS_THAN", negated, std::to_string(m_Value));
}
