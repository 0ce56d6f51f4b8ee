// "has_global_flag": holds when the game has the flag set.
#pragma once

#include "triggers/StringTrigger.h"

class CHasGlobalFlagTrigger : public CStringTrigger
{
public:
	CHasGlobalFlagTrigger() = default;

	// Asking adds nothing to the flags.
	bool Evaluate(CScriptScope& scope) const override;
	// The flag's name in quotes.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
