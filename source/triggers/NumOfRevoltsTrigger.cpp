/*
 * Compares how many of a country's provinces are held by rebels with the integer from script.
 */
#include "triggers/NumOfRevoltsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CNumOfRevoltsTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// The count must reach the value: with 3, three provinces hold and two fail.
	return country != nullptr && country->GetNumRebelProvinces() >= m_Value;
}

void CNumOfRevoltsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CNumOfRevoltsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("THEN_NUMBER_OF_REVOLTS_ARE_MORE_THAN", "THEN_NUMBER_OF_REVOLTS_ARE_LESS_THAN", negated,
		std::to_string(m_Value));
}
