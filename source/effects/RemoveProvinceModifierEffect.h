// "remove_province_modifier": takes a named modifier from the scope's province, or in a country scope from
// every province the country owns.
#pragma once

#include "effects/Effect.h"

class CRemoveProvinceModifierEffect : public CEffect
{
public:
	CRemoveProvinceModifierEffect() = default;

	// The modifier's name; an unknown name is logged.
	void ReadValue(const CToken& value) override { m_Value = ReadModifierValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	// Empty when the modifier is unknown, or the scope's province does not have it.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CNamedModifier* GetValue() const { return m_Value; }

private:
	const CNamedModifier* m_Value = nullptr;
};
