// "battlerounds" and "days": holds from the value's combat round of the scope's flank on.
#pragma once

#include "triggers/Trigger.h"

class CBattleRoundsTrigger : public CTrigger
{
public:
	CBattleRoundsTrigger() = default;

	// Never outside a combat.
	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
