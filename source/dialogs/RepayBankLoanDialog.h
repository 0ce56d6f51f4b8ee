// A bank loan has fallen due: repay it, or extend it.
#pragma once

#include "dialogs/RepayLoanDialog.h"

class CRepayBankLoanDialog : public CRepayLoanDialog
{
public:
	CRepayBankLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor, const CDate& date);

	// Posts "extend_loan" and finishes.
	void OnDecline() override;
};
