// A loan from another country has fallen due: repay it, or refuse to pay.
#pragma once

#include "dialogs/RepayLoanDialog.h"

class CRepayCountryLoanDialog : public CRepayLoanDialog
{
public:
	CRepayCountryLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor, const CDate& date);

	// Posts "cancel_loan" and finishes.
	void OnDecline() override;
};
