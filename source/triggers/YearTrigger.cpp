/*
 * Checks the year of the global game date against a number from the script, which stays 0 until
 * ReadValue has run.
 */
#include "triggers/YearTrigger.h"

#include "core/Date.h"
#include "rules/Localise.h"

bool CYearTrigger::Evaluate(CScriptScope&) const
{
	return GetGameDate().GetYear() >= m_Value;
}

void CYearTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CYearTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("THE_YEAR_IS_AFTER", "THE_YEAR_IS_BEFORE", negated, std::to_string(m_Value));
}
