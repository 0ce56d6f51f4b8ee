/*
 * Compares a country's number of vassals with the integer from script, which the tooltip also
 * shows.
 */
#include "triggers/NumOfVassalsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CNumOfVassalsTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A missing country fails even for 0, unlike one without vassals.
	return country != nullptr && country->GetNumVassals() >= m_Value;
}

void CNumOfVassalsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumOfVassalsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_VASSALS_THAN", "HAVE_LESS_VASSALS_THAN", negated, std::to_string(m_Value));
}
