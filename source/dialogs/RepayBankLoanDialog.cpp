#include "dialogs/RepayBankLoanDialog.h"

#include "core/StringUtils.h"
#include "country/ExtendLoanCommand.h"
#include "country/Loan.h"
#include "rules/Localise.h"

namespace
{
std::unique_ptr<CCommand> MakeExtendLoan(const CCountryTag& debtor, const CLoan& loan)
{
	return std::make_unique<CExtendLoanCommand>(debtor, &loan);
}
}

CRepayBankLoanDialog::CRepayBankLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor,
	const CDate& date)
	: CRepayLoanDialog(context, loan, debtor, date)
{
	SetLoanTexts(Localise("REPAYBANKLOAN_TITLE"), Localise1("REPAYBANKLOAN_DESC", "AMOUNT", IntToString(loan.GetAmount())),
		"REPAYLOAN", "EXTENDLOAN");
	SetLeftShield(debtor);
	SetRightShield(debtor);
}

void CRepayBankLoanDialog::OnDecline()
{
	Answer(MakeExtendLoan);
}
