/*
 * Adds the strength test, with its rebel rule, to steps that end short of the goal.
 */
#include "military/PathPolicySafe.h"

bool CPathPolicySafe::CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
	const CAdjacency& adjacency) const
{
	if (!PassesBaseStep(unit, from, to, adjacency))
		return false;
	return &to == &goal || !IsTooStrong(unit, to, true);
}
