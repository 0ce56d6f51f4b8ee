// "galleys_in_province": holds when the navies in the scope's province hold at least the value of galleys.
#pragma once

#include "triggers/Trigger.h"

class CGalleysInProvinceTrigger : public CTrigger
{
public:
	CGalleysInProvinceTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
