// What decides a unit's route: whether a search may begin, which steps the unit may take and where it is done.
// The basic, safe and retreat policies share the base step test kept here.
#pragma once

struct CAdjacency;
class CProvince;
class CUnit;

class CPathPolicy
{
public:
	virtual ~CPathPolicy() = default;

	// The unit may go to the goal at all.
	virtual bool CanStart(const CUnit& unit, const CProvince& from, const CProvince& to) const;
	// The unit may step from one province to its neighbour across the border, on its way to the goal.
	virtual bool CanPass(const CUnit& unit, const CProvince& goal, const CProvince& from, const CProvince& to,
		const CAdjacency& adjacency) const = 0;
	virtual bool IsGoal(const CUnit& unit, const CProvince& goal, const CProvince& province) const;

	// A strait is held against the unit by a navy with ships in the sea zone it passes that does not retreat,
	// whose country is at war with the unit's (rebels with everybody) and that does not count the unit's country
	// as its friend.
	static bool IsCrossingBlocked(const CUnit& unit, const CAdjacency& adjacency);

protected:
	CPathPolicy() = default;
	CPathPolicy(const CPathPolicy&) = default;
	CPathPolicy& operator=(const CPathPolicy&) = default;

	// Not across an impassable border, not onto itself, not through a held strait; a navy leaves land only into
	// its port's sea zone and reaches land only from that land's port sea zone; then the unit may enter.
	static bool PassesBaseStep(const CUnit& unit, const CProvince& from, const CProvince& to, const CAdjacency& adjacency);
	// The strength of the enemies standing in the province (navies: whole ships x 1000) is more than the unit's
	// planned strength, or, with rebelRule, a rebel army stands in it on land the unit's country does not own.
	static bool IsTooStrong(const CUnit& unit, const CProvince& province, bool rebelRule);
};
