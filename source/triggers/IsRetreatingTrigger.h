// "is_retreating": holds when the flank of the scope's combat retreats in pursuit, or does not for the
// value "no".
#pragma once

#include "triggers/Trigger.h"

class CIsRetreatingTrigger : public CTrigger
{
public:
	CIsRetreatingTrigger() = default;

	// Never outside a combat, whatever the value.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
