/*
 * Compares present manpower with a fraction of the maximum in whole thousandths, without floating
 * point.
 */
#include "triggers/ManpowerPercentageTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <cstdint>

bool CManpowerPercentageTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	// A missing country counts as a maximum of 0, so the next test guards both the division and
	// the later use of the pointer.
	const std::int64_t maximum = country ? country->GetMaxManpower().GetRaw() : 0;
	if (maximum <= 0)
		return false;
	// The share with three decimals, cut off.
	const std::int64_t share = std::int64_t{country->GetManpower().GetRaw()} * 1000 / maximum;
	// With raw manpower 1234 of 5000 the share is 246, so a value of 0.246 holds and 0.247 fails.
	return share >= m_Value.GetRaw();
}

void CManpowerPercentageTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CManpowerPercentageTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return LocaliseSense("HAVE_MORE_MANPOWERPERCENT_THAN", "HAVE_LESS_MANPOWERPERCENT_THAN", negated) + "\xA7Y" +
		FixedPointToDisplayString(m_Value * CFixedPoint(100), 1) + "%\xA7W\n";
}
