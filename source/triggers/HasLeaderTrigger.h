// "has_leader": holds when a real leader commands the flank of the scope's combat, or none does for the value
// "no".
#pragma once

#include "triggers/Trigger.h"

class CHasLeaderTrigger : public CTrigger
{
public:
	CHasLeaderTrigger() = default;

	// Never outside a combat, whatever the value.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
