#include "triggers/RevoltPercentageTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <cstdint>

bool CRevoltPercentageTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	const int cities = country ? country->GetNumCities() : 0;
	if (cities == 0)
		return false;
	// The fraction with three decimals, cut off.
	const std::int64_t fraction = std::int64_t{country->GetNumRebelProvinces()} * 1000 / cities;
	return fraction >= m_Value.GetRaw();
}

void CRevoltPercentageTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CRevoltPercentageTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("THE_NUMBER_OF_REVOLT_FRACTION_IS_MORE_THAN", "THE_NUMBER_OF_REVOLT_FRACTION_IS_LESS_THAN", negated) +
		Highlight(FixedPointToDisplayString(m_Value * CFixedPoint(100), 1)) + "%\n";
}
