/*
 * Compares the country's diplomats with a script number; a scope without a country fails.
 */
#include "triggers/DiplomatsTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"

#include <cstdint>

bool CDiplomatsTrigger::Evaluate(CScriptScope& scope) const
{
	// The raw count is in thousandths: a value of 2 needs 2000, and 1999 falls short.
	const CCountry* country = scope.FindCountry();
	// In 64 bits: a large value must not wrap round.
	return country != nullptr && country->GetEnvoys(0).GetRaw() >= std::int64_t{m_Value} * 1000;
}

void CDiplomatsTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadIntValue(value);
}

std::string CDiplomatsTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetCountLine("AT_LEAST", "LESS_THAN", negated, m_Value, "NUMBER_OF_DIPLOMATS");
}
