/*
 * Compares a country's number of leaders of the type fixed at construction with the integer read
 * from script; the tooltip shows the same integer.
 */
#include "triggers/LeaderCountTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CLeaderCountTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A country that is not found fails even for a value of 0.
	return country != nullptr && country->GetNumLeaders(m_Type) >= m_Value;
}

void CLeaderCountTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CLeaderCountTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine(m_Key, m_NegatedKey, negated, std::to_string(m_Value));
}
