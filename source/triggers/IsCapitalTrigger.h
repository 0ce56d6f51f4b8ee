// "is_capital": holds when the scope's province is its owner's capital, or is not for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CIsCapitalTrigger : public CTrigger
{
public:
	CIsCapitalTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
