// "day": holds from the day of the year of the value (1 January 0, 31 December 364) on.
#pragma once

#include "triggers/Trigger.h"

class CDayTrigger : public CTrigger
{
public:
	CDayTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// Names a weekday, the value counted from a Monday; nothing for a value below 0.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
