// "defection": holds while the scope's province changed its owner at most the value of calendar months ago.
#pragma once

#include "triggers/Trigger.h"

class CDefectionTrigger : public CTrigger
{
public:
	CDefectionTrigger() = default;

	// Whole calendar months from the province's last change of owner to today, at most the value; a province
	// whose history names no change counts it on the date 1.1.1.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
