/*
 * Repays one loan in full from the debtor's treasury. The validity check finds the loan and
 * compares its amount with the treasury; execution relies on that check having passed, then
 * removes the loan, books both sides and tells the player.
 */
#include "country/PayLoanCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "country/Loan.h"
#include "script/Keywords.h"

#include <memory>

namespace
{
CFixedPoint AmountOf(const CLoan& loan)
{
	return CFixedPoint(loan.GetAmount());
}
}

CPayLoanCommand::CPayLoanCommand()
	: CLoanCommand(KEYWORD_PAY_LOAN)
{
}

CPayLoanCommand::CPayLoanCommand(const CCountryTag& country, const CLoan* loan)
	: CLoanCommand(KEYWORD_PAY_LOAN, country, loan)
{
}

bool CPayLoanCommand::IsValid() const
{
	const CLoan* loan = FindLoan();
	// A treasury exactly equal to the amount is enough.
	return loan != nullptr && GetCountry().GetCountry()->GetTreasury() >= AmountOf(*loan);
}

void CPayLoanCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	// The loan leaves the debtor's list but lives until the end of this method, as the bookings
	// and the message still read it.
	const std::unique_ptr<CLoan> loan = country.TakeLoan(FindLoan());
	country.AddExpense(EXPENSE_REPAID_LOANS, AmountOf(*loan));
	// A bank loan has no country to credit.
	if (CCountry* lender = loan->IsBankLoan() ? nullptr : NCommandFields::FindCountry(loan->GetLender()))
		lender->AddIncome(INCOME_AGREEMENTS, AmountOf(*loan));
	CMessageParameterList parameters = GetLoanParameters(country, *loan);
	parameters.Add("SUM", std::to_string(loan->GetAmount()));
	NCommandFields::ShowToPlayer("REPAIDLOAN", parameters, GetCountry(), loan->GetLender());
}

CCommand* CPayLoanCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
