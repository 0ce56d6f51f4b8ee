// "had_province_flag": holds when the scope's province has had the flag set for at least
// the days.
#pragma once

#include "triggers/HadFlagTrigger.h"

class CHadProvinceFlagTrigger : public CHadFlagTrigger
{
public:
	CHadProvinceFlagTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
