// "has_province_flag": holds when the scope's province has the flag set.
#pragma once

#include "triggers/StringTrigger.h"

class CHasProvinceFlagTrigger : public CStringTrigger
{
public:
	CHasProvinceFlagTrigger() = default;

	// Asking adds nothing to the flags.
	bool Evaluate(CScriptScope& scope) const override;
	// The flag's name in quotes.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
