// "has_country_flag": holds when the scope's country has the flag set, among its flags or its hidden flags.
#pragma once

#include "triggers/StringTrigger.h"

class CHasCountryFlagTrigger : public CStringTrigger
{
public:
	CHasCountryFlagTrigger() = default;

	// Asking adds nothing to the flags.
	bool Evaluate(CScriptScope& scope) const override;
	// The flag's name in quotes.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
