/*
 * Measures a treasury in years of income: GetThreshold turns the script's value into a sum of
 * money, which the test, the tooltip and the computer player's saving all share.
 */
#include "triggers/YearsOfIncomeTrigger.h"

#include "ai/CountryAI.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"

bool CYearsOfIncomeTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	return country != nullptr && country->GetTreasury() >= GetThreshold(scope);
}

void CYearsOfIncomeTrigger::ReadValue(const CToken& value)
{
	m_Value = ReadFixedValue(value);
}

std::string CYearsOfIncomeTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	return GetKeyedLine("HAVE_MORE_THAN", "HAVE_LESS_THAN", negated, FixedPointToDisplayString(GetThreshold(scope), 1) + "\xA4");
}

void CYearsOfIncomeTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int) const
{
	// Evaluate is asked last, so a reserve is wished for only while the treasury is still short.
	if (!negated && scope.GetCountry() == ai.GetCountry() && !Evaluate(scope))
		ai.AddTreasuryWish(GetThreshold(scope).ToInt());
}

CFixedPoint CYearsOfIncomeTrigger::GetThreshold(const CScriptScope& scope) const
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return CFixedPoint();
	// With a monthly income of 50 and a value of 2 the threshold is 50 * 12 * 2 = 1200.
	return country->GetEstimatedMonthlyIncome() * CFixedPoint(12) * m_Value;
}
