// "number_of_loans": holds when the scope's country owes the bank at least the value of loans; loans
// from other countries do not count.
#pragma once

#include "triggers/Trigger.h"

class CNumberOfLoansTrigger : public CTrigger
{
public:
	CNumberOfLoansTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
