// "has_province_modifier": holds when the scope's province holds the named modifier.
#pragma once

#include "triggers/Trigger.h"

class CNamedModifier;

class CHasProvinceModifierTrigger : public CTrigger
{
public:
	CHasProvinceModifierTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// A static or event modifier's name; any other name is logged and never matches.
	void ReadValue(const CToken& value) override;
	// Nothing for an unknown modifier.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CNamedModifier* m_Modifier = nullptr;
};
