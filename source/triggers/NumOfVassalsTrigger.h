// "num_of_vassals": holds when at least the value of countries with land are the scope's country's vassals.
#pragma once

#include "triggers/Trigger.h"

class CNumOfVassalsTrigger : public CTrigger
{
public:
	CNumOfVassalsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
