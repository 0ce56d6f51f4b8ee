/*
 * Tells whether the scope's province changed hands recently, by comparing the months since then
 * with a script value.
 */
#include "triggers/DefectionTrigger.h"

#include "core/Date.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

#include <cstdint>

bool CDefectionTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return false;
	const CDate lastOwnerChange = province->GetLastOwnerChangeDate();
	// Widened to 64 bits before subtracting, so the difference cannot overflow. With a value of
	// 12, a difference of 12 still holds and 13 does not.
	const std::int64_t months = std::int64_t{GetGameDate().GetTotalMonths()} - lastOwnerChange.GetTotalMonths();
	return months <= m_Value;
}

void CDefectionTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CDefectionTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("DEFECTED_IN_THE_LAST", "NOT_DEFECTED_IN_THE_LAST", negated) + " \xA7Y" + std::to_string(m_Value) +
		"\xA7W " + Localise("MONTHS") + "\xA7W\n";
}
