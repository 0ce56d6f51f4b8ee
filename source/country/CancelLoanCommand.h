// The debtor drops a loan unpaid: the lender gets nothing and the country counts one more cancelled loan.
#pragma once

#include "country/LoanCommand.h"

class CCancelLoanCommand : public CLoanCommand
{
public:
	CCancelLoanCommand();
	CCancelLoanCommand(const CCountryTag& country, const CLoan* loan);
	CCancelLoanCommand(const CCancelLoanCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
