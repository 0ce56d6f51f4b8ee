// "always": a condition that holds or fails whatever the scope, as its yes/no value says.
#pragma once

#include "triggers/Trigger.h"

class CAlwaysTrigger : public CTrigger
{
public:
	CAlwaysTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
