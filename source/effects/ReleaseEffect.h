// "release": the provinces of the scope's country on which the target country has cores become its own, and a
// country that had no ruler gets one.
#pragma once

#include "effects/CountryTargetEffect.h"

class CReleaseEffect : public CCountryTargetEffect
{
public:
	CReleaseEffect() = default;

	// Nothing for the scope's own country, "---" or the rebels.
	void Execute(CScriptScope& scope, int flag) override;
	// Empty when the target owns land already.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
