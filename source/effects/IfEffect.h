// "if": runs its children when its limit holds.
#pragma once

#include "effects/ScopeEffect.h"

class CIfEffect : public CScopeEffect
{
public:
	CIfEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
