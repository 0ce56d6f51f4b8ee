// "month": holds from the month of the value (January 0) to the end of every year.
#pragma once

#include "triggers/Trigger.h"

class CMonthTrigger : public CTrigger
{
public:
	CMonthTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// Names the month of the value; a value past December names the month it runs on to.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
