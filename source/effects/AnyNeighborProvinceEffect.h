// "any_neighbor_province": runs its children for every owned neighbour of the scope's province that
// passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CAnyNeighborProvinceEffect : public CScopeEffect
{
public:
	CAnyNeighborProvinceEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;
};
