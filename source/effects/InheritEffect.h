// "inherit": the scope's country annexes the target country, its provinces, units, wars and relations settled.
#pragma once

#include "effects/CountryTargetEffect.h"

class CInheritEffect : public CCountryTargetEffect
{
public:
	CInheritEffect() = default;

	// Nothing for the scope's own country, "---" or the rebels.
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
