#include "triggers/ArtilleryFractionTrigger.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/SubUnitType.h"

#include <algorithm>
#include <cstdint>

bool CArtilleryFractionTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return false;
	// The artillery's men over the men of every land regiment, so that 0.25 asks for a quarter whatever the size of a
	// regiment; without regiments the share is 0.
	const CUnitList& units = country->GetUnits();
	std::int64_t men = 0;
	for (int type = SUBUNIT_GUARD; type <= SUBUNIT_SERVICE; ++type)
		men += units.GetStrengthOfType(type);
	// The share with three decimals, cut off.
	const std::int64_t share = std::int64_t{units.GetStrengthOfType(SUBUNIT_ARTILLERY)} * 1000 / std::max<std::int64_t>(men, 1);
	return share >= m_Value.GetRaw();
}

void CArtilleryFractionTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CArtilleryFractionTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	const float fraction = static_cast<float>(m_Value.GetRaw()) / 1000.0f;
	return LocaliseSense("HAVE_MORE_ARTILLERY_FRACTION_THAN", "HAVE_LESS_ARTILLERY_FRACTION_THAN", negated) + "\xA7Y" +
		FloatToStringN(fraction, 1) + "%\xA7W\n";
}
