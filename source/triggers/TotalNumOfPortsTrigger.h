// "total_num_of_ports": holds when the scope's country owns at least the value of ports.
#pragma once

#include "triggers/Trigger.h"

class CTotalNumOfPortsTrigger : public CTrigger
{
public:
	CTotalNumOfPortsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
