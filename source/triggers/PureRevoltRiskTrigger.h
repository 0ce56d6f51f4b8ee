// "pure_revolt_risk": holds when the scope's province's revolt risk before its floors lies above the
// value; it may be below 0.
#pragma once

#include "triggers/Trigger.h"

class CPureRevoltRiskTrigger : public CTrigger
{
public:
	CPureRevoltRiskTrigger() = default;

	// Never in a scope without a province.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
