// "had_country_flag": holds when the scope's country (its flags, not its hidden flags) has had the flag set for at least
// the days.
#pragma once

#include "triggers/HadFlagTrigger.h"

class CHadCountryFlagTrigger : public CHadFlagTrigger
{
public:
	CHadCountryFlagTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
