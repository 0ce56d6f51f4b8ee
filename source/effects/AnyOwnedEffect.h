// "any_owned": runs its children for every province the scope's country owns that passes the limit, each
// from a fresh copy of the scope.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyOwnedEffect : public CScopeEffect
{
public:
	CAnyOwnedEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
