// A loan runs five years longer, for the prestige a new loan would cost.
#pragma once

#include "country/LoanCommand.h"

class CExtendLoanCommand : public CLoanCommand
{
public:
	CExtendLoanCommand();
	CExtendLoanCommand(const CCountryTag& country, const CLoan* loan);
	CExtendLoanCommand(const CExtendLoanCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
