/*
 * Compares a country's number of active loans with the integer from script, which the tooltip also
 * shows.
 */
#include "triggers/NumberOfLoansTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CNumberOfLoansTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A value of 0 holds for a debt-free country but not for a missing one.
	return country != nullptr && country->GetNumActiveLoans() >= m_Value;
}

void CNumberOfLoansTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumberOfLoansTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_LOANS_THAN", "HAVE_LESS_LOANS_THAN", negated, std::to_string(m_Value));
}
