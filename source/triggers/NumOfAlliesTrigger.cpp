/*
 * Compares the size of a country's coalition with the integer from script, which the tooltip also
 * shows.
 */
#include "triggers/NumOfAlliesTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CNumOfAlliesTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// An equal size holds; a missing country fails even for 0.
	return country != nullptr && country->GetCoalitionSize() >= m_Value;
}

void CNumOfAlliesTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumOfAlliesTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_ALLIES_THAN", "HAVE_LESS_ALLIES_THAN", negated, std::to_string(m_Value));
}
