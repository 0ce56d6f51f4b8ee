// "num_of_revolts": holds when rebels control at least the value of the scope's country's provinces.
#pragma once

#include "triggers/Trigger.h"

class CNumOfRevoltsTrigger : public CTrigger
{
public:
	CNumOfRevoltsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
