/*
 * Compares the owned share of a country's core provinces with a fraction from the script, in whole
 * thousandths.
 */
#include "triggers/CorePercentageTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <cstdint>

bool CCorePercentageTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const int cores = country ? static_cast<int>(country->GetCoreProvinces().size()) : 0;
	// Also keeps the division below from dividing by zero.
	if (cores == 0)
		return false;
	// The fraction with three decimals, cut off.
	const std::int64_t fraction = std::int64_t{country->GetNumOwnedCores()} * 1000 / cores;
	// Owning 2 of 3 cores gives 2000 / 3 = 666, which meets 0.666 but not 0.667.
	return fraction >= m_Value.GetRaw();
}

void CCorePercentageTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CCorePercentageTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("CORE_FRACTION_IS_AT_LEAST", "CORE_FRACTION_IS_LESS_THAN", negated) +
		Highlight(FixedPointToDisplayString(m_Value * CFixedPoint(100), 1)) + "%\n";
}
