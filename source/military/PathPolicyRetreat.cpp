/*
 * Narrows the shared step test for a retreating unit, by fleet strength for navies and by control
 * and battles for armies.
 */
#include "military/PathPolicyRetreat.h"

#include "country/Country.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Unit.h"

bool CPathPolicyRetreat::CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
	const CAdjacency& adjacency) const
{
	if (!PassesBaseStep(unit, from, to, adjacency))
		return false;
	// Must precede the danger tests, or a goal with a battle in it could not be reached.
	if (&to == &goal)
		return true;
	if (unit.IsNavy())
		return !IsTooStrong(unit, to, false);
	const CCountry* country = unit.GetCountry().GetCountry();
	if (country != nullptr && country->IsAtWarWith(to.GetController()))
		return false;
	const CCombat* battle = to.GetBattle();
	return battle == nullptr || battle->GetKind() != CCombat::KIND_LAND;
}
