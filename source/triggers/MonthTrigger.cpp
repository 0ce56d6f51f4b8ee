/*
 * Compares the month of the game date with a zero-based value, ignoring the scope; a value of 2
 * holds from March to December.
 */
#include "triggers/MonthTrigger.h"

#include "core/Date.h"
#include "rules/Localise.h"

bool CMonthTrigger::Evaluate(CScriptScope&) const
{
	return GetGameDate().GetMonth() >= m_Value;
}

void CMonthTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CMonthTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	// This date only serves to turn the number into a month name key.
	CDate month = CDate::InitNull();
	month.SetMonth(m_Value);
	return GetKeyedLine("THE_MONTH_IS_AFTER", "THE_MONTH_IS_BEFORE", negated, Localise(month.GetMonthNameKey(false)));
}
