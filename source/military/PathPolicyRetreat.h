// The route of a retreat: an army keeps out of enemy-held land and of land battles, a navy out of stronger fleets;
// the goal itself is always taken.
#pragma once

#include "military/PathPolicy.h"

class CPathPolicyRetreat : public CPathPolicy
{
public:
	bool CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
		const CAdjacency& adjacency) const override;
};
