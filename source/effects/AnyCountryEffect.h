// "any_country": runs its children for every existing country that passes the limit, the scope's own
// country included.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyCountryEffect : public CScopeEffect
{
public:
	CAnyCountryEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
