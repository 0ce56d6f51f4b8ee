// "manpower": holds when the scope's province has at least the value of manpower of its own, or in a scope
// without a province when the scope's country's pool holds at least the value.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CManpowerTrigger : public CTrigger
{
public:
	CManpowerTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
