// "any_core": in a province scope, runs its children for every country with a core there; in a country
// scope, for every province the country has a core on. Each member starts from a fresh copy of the scope.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyCoreEffect : public CScopeEffect
{
public:
	CAnyCoreEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
