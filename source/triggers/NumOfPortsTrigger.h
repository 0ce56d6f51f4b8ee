// "num_of_ports": holds when the scope's country owns at least the value of ports in the supply area of its
// capital. Provinces keep no supply areas yet, so no port counts and only values of 0 or less hold.
#pragma once

#include "triggers/Trigger.h"

class CNumOfPortsTrigger : public CTrigger
{
public:
	CNumOfPortsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
