// "revolt_risk": holds when the scope's province's revolt risk lies above the value.
#pragma once

#include "triggers/Trigger.h"

class CRevoltRiskTrigger : public CTrigger
{
public:
	CRevoltRiskTrigger() = default;

	// Never in a scope without a province.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
