/*
 * Compares a country's idea points with a whole number read from the script.
 */
#include "triggers/IdeaPointsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <cstdint>

bool CIdeaPointsTrigger::Evaluate(CScriptScope& scope) const
{
	// The raw figure counts thousandths, so a value of 3 needs 3000 and a raw 2999 still fails.
	const CCountry* country = scope.FindCountry();
	// In 64 bits: a large value must not wrap round.
	return country != nullptr && country->GetIdeaPoints().GetRaw() >= std::int64_t{m_Value} * 1000;
}

void CIdeaPointsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CIdeaPointsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetCountLine("AT_LEAST", "LESS_THAN", negated, m_Value, "NUMBER_OF_IDEAPOINTS");
}
