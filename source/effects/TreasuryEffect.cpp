/*
 * Books the value on the scope's country through Book, which CYearsOfIncomeEffect shares.
 */
#include "effects/TreasuryEffect.h"

#include "country/Country.h"
#include "country/Ledger.h"
#include "effects/ScriptScope.h"

void CTreasuryEffect::Book(CCountry& country, CFixedPoint amount)
{
	// An expense is handed over as a positive amount: -50 becomes an expense of 50.
	if (amount > CFixedPoint())
		country.AddIncome(INCOME_EVENTS, amount);
	else if (amount < CFixedPoint())
		country.AddExpense(EXPENSE_EVENTS, -amount);
}

void CTreasuryEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		Book(*country, m_Value);
}

std::string CTreasuryEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetFixedValueText(scope, "TREASURY_EFFECT", m_Value);
}
