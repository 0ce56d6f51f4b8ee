/*
 * Compares the war exhaustion of the scope's country with a fixed-point value from the script.
 * Reaching the value exactly is enough, although the tooltip key says more than.
 */
#include "triggers/WarExhaustionTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CWarExhaustionTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetWarExhaustion() >= m_Value;
}

void CWarExhaustionTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CWarExhaustionTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("WAR_EXHAUSTION_MORE_THAN", "WAR_EXHAUSTION_LESS_THAN", negated, FixedPointToDisplayString(m_Value, 1));
}
