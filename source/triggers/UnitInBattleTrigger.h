// "unit_in_battle": holds when an army or navy of the scope's province's owner fights a battle there.
#pragma once

#include "triggers/Trigger.h"

class CUnitInBattleTrigger : public CTrigger
{
public:
	CUnitInBattleTrigger() = default;

	// The value after the keyword asks nothing.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
