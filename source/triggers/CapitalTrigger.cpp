/*
 * Compares the capital's province id of the scope's country with the id read from the script, and
 * shows that province by name in the tooltip.
 */
#include "triggers/CapitalTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"

bool CCapitalTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetCapital() == m_Province;
}

void CCapitalTrigger::ReadValue(const CToken& value)
{
	m_Province = ReadIntValue(value);
}

std::string CCapitalTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("THE_CAPITAL_IS", "THE_CAPITAL_IS_NOT", negated, GetProvinceName(m_Province));
}
