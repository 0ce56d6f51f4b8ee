// "any_province": runs its children for every land province that passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyProvinceEffect : public CScopeEffect
{
public:
	CAnyProvinceEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
