// "add_province_modifier": gives the scope's province a named modifier for a number of days, unless it has it.
#pragma once

#include "effects/AddModifierEffect.h"

class CAddProvinceModifierEffect : public CAddModifierEffect
{
public:
	CAddProvinceModifierEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	// Empty when the modifier is unknown or the province has it already.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
