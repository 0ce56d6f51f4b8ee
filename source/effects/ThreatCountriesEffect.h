// "threat_countries": runs its children for every country the computer player sees as a threat to the
// scope's country that passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CThreatCountriesEffect : public CScopeEffect
{
public:
	CThreatCountriesEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
