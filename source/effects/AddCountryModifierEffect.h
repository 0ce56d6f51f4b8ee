// "add_country_modifier": gives the scope's country a named modifier for a number of days, unless it has it.
#pragma once

#include "effects/AddModifierEffect.h"

class CAddCountryModifierEffect : public CAddModifierEffect
{
public:
	CAddCountryModifierEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	// Empty when the modifier is unknown or the country has it already.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
