// "remove_country_modifier": takes a named modifier from the scope's country.
#pragma once

#include "effects/Effect.h"

class CRemoveCountryModifierEffect : public CEffect
{
public:
	CRemoveCountryModifierEffect() = default;

	// The modifier's name; an unknown name is logged.
	void ReadValue(const CToken& value) override { m_Value = ReadModifierValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	// Empty when the country does not have the modifier.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CNamedModifier* GetValue() const { return m_Value; }

private:
	const CNamedModifier* m_Value = nullptr;
};
