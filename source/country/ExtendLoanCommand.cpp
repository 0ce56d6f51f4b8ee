/*
 * Extends a loan and charges the country prestige for it, using the country and loan named by the
 * base command.
 */
#include "country/ExtendLoanCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Loan.h"
#include "script/Keywords.h"

namespace
{
// Five years of 365 days.
constexpr int EXTENSION_HOURS = 5 * CDate::HOURS_PER_YEAR;
}

CExtendLoanCommand::CExtendLoanCommand()
	: CLoanCommand(KEYWORD_EXTEND_LOAN)
{
}

CExtendLoanCommand::CExtendLoanCommand(const CCountryTag& country, const CLoan* loan)
	: CLoanCommand(KEYWORD_EXTEND_LOAN, country, loan)
{
}

void CExtendLoanCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	CLoan& loan = *FindLoan();
	CDate expiry = loan.GetExpiryDate();
	// The time is added to the old expiry date, not to today, so extending early loses none of the
	// remaining term.
	expiry.AddHours(EXTENSION_HOURS);
	loan.SetExpiryDate(expiry);
	// A loan already marked due is no longer so after the extension.
	loan.SetDue(false);
	country.AddPrestige(-NCommandFields::GetLoanPrestigeCost(country));
}

CCommand* CExtendLoanCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
