// "any_neighbor_country": runs its children for every neighbouring country of the scope's country that
// passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyNeighborCountryEffect : public CScopeEffect
{
public:
	CAnyNeighborCountryEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
