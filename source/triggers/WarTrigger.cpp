/*
 * Compares the war state of the scope's country with the yes-or-no value read from the script, so
 * a missing country fails either value.
 */
#include "triggers/WarTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CWarTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->IsAtWar() == m_Value;
}

void CWarTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadYesNoValue(value);
}

std::string CWarTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetStateLine("ATWAR", "ATPEACE", m_Value, negated);
}
