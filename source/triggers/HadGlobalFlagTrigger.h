// "had_global_flag": holds when the game has had the flag set for at least
// the days.
#pragma once

#include "triggers/HadFlagTrigger.h"

class CHadGlobalFlagTrigger : public CHadFlagTrigger
{
public:
	CHadGlobalFlagTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
