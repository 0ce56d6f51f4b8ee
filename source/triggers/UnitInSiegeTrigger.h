// "unit_in_siege": holds when an army of any country in the scope's province takes part in a siege.
#pragma once

#include "triggers/Trigger.h"

class CUnitInSiegeTrigger : public CTrigger
{
public:
	CUnitInSiegeTrigger() = default;

	// The value after the keyword asks nothing.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
