// "is_flanking": holds when the flank of the scope's combat attacks an enemy flank busy with another, or does
// not for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CIsFlankingTrigger : public CTrigger
{
public:
	CIsFlankingTrigger() = default;

	// Never outside a combat, whatever the value.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
