// The route of an ordinary move: every step the unit may take.
#pragma once

#include "military/PathPolicy.h"

class CPathPolicyBasic : public CPathPolicy
{
public:
	bool CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
		const CAdjacency& adjacency) const override;
};
