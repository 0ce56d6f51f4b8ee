// "vassalize": the target country becomes the scope country's vassal, leaving an overlord it had.
#pragma once

#include "effects/CountryTargetEffect.h"

class CVassalizeEffect : public CCountryTargetEffect
{
public:
	CVassalizeEffect() = default;

	// Ends the target's bond to its overlord (and the scope country's own bond to the target, were the target
	// its overlord), then binds the target to the scope's country. Nothing for the country itself, "---" or
	// the rebels.
	void Execute(CScriptScope& scope, int flag) override;
	// Empty for the scope's own country.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
