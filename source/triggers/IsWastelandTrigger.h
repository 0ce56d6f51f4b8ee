// "is_wasteland": holds when the scope's province is wasteland, or is not for the value "no"; never in a scope
// without a province.
#pragma once

#include "triggers/Trigger.h"

class CIsWastelandTrigger : public CTrigger
{
public:
	CIsWastelandTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
