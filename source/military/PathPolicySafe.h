// The route the computer plans for a unit: around provinces whose enemies outnumber what it plans to send; the
// goal itself may hold any enemy.
#pragma once

#include "military/PathPolicy.h"

class CPathPolicySafe : public CPathPolicy
{
public:
	bool CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
		const CAdjacency& adjacency) const override;
};
