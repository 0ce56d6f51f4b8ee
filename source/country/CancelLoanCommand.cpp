/*
 * Lets a country drop one of its loans: the base class finds the loan, and Execute tells the
 * player, takes the loan away and raises the count of cancelled loans.
 */
#include "country/CancelLoanCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Loan.h"
#include "script/Keywords.h"

CCancelLoanCommand::CCancelLoanCommand()
	: CLoanCommand(KEYWORD_CANCEL_LOAN)
{
}

CCancelLoanCommand::CCancelLoanCommand(const CCountryTag& country, const CLoan* loan)
	: CLoanCommand(KEYWORD_CANCEL_LOAN, country, loan)
{
}

void CCancelLoanCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	CLoan* loan = FindLoan();
	// The message comes before TakeLoan because its parameters and its lender are read from the
	// loan.
	NCommandFields::ShowToPlayer("CANCELLOAN", GetLoanParameters(country, *loan), GetCountry(), loan->GetLender());
	country.TakeLoan(loan);
	country.IncrementCancelledLoans();
}

CCommand* CCancelLoanCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
