// "nationalism": holds while the scope's province has more years of nationalism than the value.
#pragma once

#include "triggers/Trigger.h"

class CNationalismTrigger : public CTrigger
{
public:
	CNationalismTrigger() = default;

	// Never in a scope without a province.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
