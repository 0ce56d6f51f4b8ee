// The debtor repays a loan: the amount goes back to the lender, a lending country receiving it as income.
#pragma once

#include "country/LoanCommand.h"

class CPayLoanCommand : public CLoanCommand
{
public:
	CPayLoanCommand();
	CPayLoanCommand(const CCountryTag& country, const CLoan* loan);
	CPayLoanCommand(const CPayLoanCommand& other) = default;

	// The loan is owed and the treasury holds its amount.
	bool IsValid() const override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
