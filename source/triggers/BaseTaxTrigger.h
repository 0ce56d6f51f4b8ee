// "base_tax": holds when the scope's province has at least the value of base tax.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CBaseTaxTrigger : public CTrigger
{
public:
	CBaseTaxTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off and the money sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
