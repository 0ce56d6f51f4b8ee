// "rival_countries": runs its children for every rival the computer player keeps for the scope's country
// that passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CRivalCountriesEffect : public CScopeEffect
{
public:
	CRivalCountriesEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
