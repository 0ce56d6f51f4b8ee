// "empty": holds when nobody owns the scope's province and it is no wasteland, or for the value "no" when
// somebody does or it is; never in a scope without a province.
#pragma once

#include "triggers/Trigger.h"

class CEmptyTrigger : public CTrigger
{
public:
	CEmptyTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
