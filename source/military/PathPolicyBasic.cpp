/*
 * Adds nothing to the shared step test, so the goal goes unused.
 */
#include "military/PathPolicyBasic.h"

bool CPathPolicyBasic::CanPass(const CUnit& unit, const CProvince&, const CProvince& from, const CProvince& to,
	const CAdjacency& adjacency) const
{
	return PassesBaseStep(unit, from, to, adjacency);
}
