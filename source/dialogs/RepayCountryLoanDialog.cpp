/*
 * Gives the loan dialog its wording for a lending country, whose shield stands on both sides.
 */
#include "dialogs/RepayCountryLoanDialog.h"

#include "core/StringUtils.h"
#include "country/CancelLoanCommand.h"
#include "country/Loan.h"
#include "rules/Localise.h"

CRepayCountryLoanDialog::CRepayCountryLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor,
	const CDate& date)
	: CRepayLoanDialog(context, loan, debtor, date)
{
	SetLoanTexts(Localise("REPAYCOUNTRY_TITLE"), Localise2("REPAYCOUNTRY_DESC", "AMOUNT", IntToString(loan.GetAmount()),
		"COUNTRY", loan.GetLender().GetName()), "REPAYLOAN", "REFUSEPAY");
	SetLeftShield(loan.GetLender());
	SetRightShield(loan.GetLender());
}

// The base class also calls this once the deadline has passed, so leaving the dialog unanswered
// counts as refusing.
void CRepayCountryLoanDialog::OnDecline()
{
	AnswerWith<CCancelLoanCommand>();
}
