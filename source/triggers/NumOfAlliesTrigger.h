// "num_of_allies": holds when the coalition of the scope's country has at least the value of other members.
#pragma once

#include "triggers/Trigger.h"

class CNumOfAlliesTrigger : public CTrigger
{
public:
	CNumOfAlliesTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
