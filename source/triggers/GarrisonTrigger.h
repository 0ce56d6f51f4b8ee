// "garrison": holds when the scope's province's garrison is at least the value.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CGarrisonTrigger : public CTrigger
{
public:
	CGarrisonTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off and a percent sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
