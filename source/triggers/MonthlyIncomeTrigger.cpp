/*
 * Compares a country's estimated monthly income with a fixed-point value from script.
 */
#include "triggers/MonthlyIncomeTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CMonthlyIncomeTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A missing country fails here, so the same condition inside a "not" block holds.
	return country != nullptr && country->GetEstimatedMonthlyIncome() >= m_Value;
}

void CMonthlyIncomeTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CMonthlyIncomeTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	// The text is cut to one decimal: 2.55 shows as 2.5 but is compared in full.
	return GetKeyedLine("HAVE_MORE_MONEY_THAN", "HAVE_LESS_MONEY_THAN", negated, FixedPointToDisplayString(m_Value, 1) + "\xA4");
}
