/*
 * Compares the country's bankruptcy state with the yes/no value read.
 */
#include "triggers/IsBankruptTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CIsBankruptTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// The missing country is ruled out first, so it does not pass as "not bankrupt".
	return country != nullptr && country->IsBankrupt() == m_Value;
}

void CIsBankruptTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CIsBankruptTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("IS_BANKRUPT", "IS_NOT_BANKRUPT", m_Value, negated);
}
