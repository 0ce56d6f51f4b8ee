// "has_country_modifier": holds when the scope's country holds the modifier, timed or triggered.
#pragma once

#include "triggers/Trigger.h"

class CNamedModifier;

class CHasCountryModifierTrigger : public CTrigger
{
public:
	CHasCountryModifierTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// A static, event or triggered modifier's name; any other name is logged and never matches.
	void ReadValue(const CToken& value) override;
	// An unknown modifier shows no name.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CNamedModifier* m_Modifier = nullptr;
};
