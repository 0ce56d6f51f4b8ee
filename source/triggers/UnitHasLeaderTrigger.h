// "unit_has_leader": holds when a unit of any country in the scope's province has a real leader.
#pragma once

#include "triggers/Trigger.h"

class CUnitHasLeaderTrigger : public CTrigger
{
public:
	CUnitHasLeaderTrigger() = default;

	// The value after the keyword asks nothing.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
