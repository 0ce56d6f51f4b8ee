/*
 * Compares the current day of the game's year with a number read from script.
 */
#include "triggers/DayTrigger.h"

#include "core/Date.h"
#include "rules/Localise.h"

bool CDayTrigger::Evaluate(CScriptScope&) const
{
	const CDate date = GetGameDate();
	// Whole days since year zero; taking off the years' days leaves the day of the year, so 1
	// January gives 0.
	const int days = (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
	return days - date.GetYear() * CDate::DAYS_PER_YEAR >= m_Value;
}

void CDayTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CDayTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	CDate day = CDate::InitNull();
	day.SetDay(m_Value);
	return GetKeyedLine("THE_DAY_IS_AFTER", "THE_DAY_IS_BEFORE", negated, Localise(day.GetWeekdayNameKey(false)));
}
