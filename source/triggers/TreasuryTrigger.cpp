/*
 * Compares the treasury with a fixed-point amount and can turn a shortfall into a wish of the
 * computer player.
 */
#include "triggers/TreasuryTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CTreasuryTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetTreasury() >= m_Value;
}

void CTreasuryTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CTreasuryTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_THAN", "HAVE_LESS_THAN", negated, FixedPointToDisplayString(m_Value, 1) + "\xA4");
}

void CTreasuryTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int) const
{
	// Under a "not" block more money would not help, and another country's treasury is not this
	// player's to fill, so both cases make no wish.
	if (!negated && scope.GetCountry() == ai.GetCountry() && !Evaluate(scope))
		ai.AddTreasuryWish(m_Value.ToInt());
}
