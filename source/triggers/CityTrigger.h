// "city": holds when the scope's province is a city, or is none for the value "no"; never in a scope without a
// province.
#pragma once

#include "triggers/Trigger.h"

class CCityTrigger : public CTrigger
{
public:
	CCityTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
