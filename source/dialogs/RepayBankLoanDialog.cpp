/*
 * Gives the loan dialog its bank wording, with the debtor's shield on both sides.
 */
#include "dialogs/RepayBankLoanDialog.h"

#include "core/StringUtils.h"
#include "country/ExtendLoanCommand.h"
#include "country/Loan.h"
#include "rules/Localise.h"

CRepayBankLoanDialog::CRepayBankLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor,
	const CDate& date)
	: CRepayLoanDialog(context, loan, debtor, date)
{
	SetLoanTexts(Localise("REPAYBANKLOAN_TITLE"), Localise1("REPAYBANKLOAN_DESC", "AMOUNT", IntToString(loan.GetAmount())),
		"REPAYLOAN", "EXTENDLOAN");
	SetLeftShield(debtor);
	SetRightShield(debtor);
}

// The base class also calls this once the deadline has passed, so a loan left unanswered is
// extended.
void CRepayBankLoanDialog::OnDecline()
{
	AnswerWith<CExtendLoanCommand>();
}
