/*
 * Answers from the current game state whether a unit may take a step. PassesBaseStep joins the
 * border, strait, port and entry tests; the derived policies call it first and may then ask
 * IsTooStrong about the province ahead. Nothing is stored here, so an answer holds only while
 * units and wars stay as they are.
 */
#include "military/PathPolicy.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace
{
int PortSeaZone(const CProvince& province)
{
	return province.GetTemplate() != nullptr ? province.GetTemplate()->GetPortSeaZone() : 0;
}

// Another country at war with the unit's; rebels are at war with everybody.
bool IsEnemyOf(const CCountryTag& other, const CCountryTag& country)
{
	if (other.GetIndex() == country.GetIndex())
		return false;
	// Comes after the tag test, so two rebel units of one tag are not enemies.
	if (other.IsRebel() || country.IsRebel())
		return true;
	const CCountry* self = country.GetCountry();
	return self != nullptr && self->IsAtWarWith(other);
}
}

bool CPathPolicy::CanStart(const CUnit& unit, const CProvince&, const CProvince& to) const
{
	return unit.CanEnter(to);
}

bool CPathPolicy::IsGoal(const CUnit&, const CProvince& goal, const CProvince& province) const
{
	return &province == &goal;
}

bool CPathPolicy::IsCrossingBlocked(const CUnit& unit, const CAdjacency& adjacency)
{
	if (adjacency.kind != CAdjacency::KIND_SEA_CROSSING || adjacency.through <= 0)
		return false;
	const CProvince* strait = CGameState::GetInstance()->FindProvince(adjacency.through);
	if (strait == nullptr)
		return false;
	const CCountryTag& country = unit.GetCountry();
	for (const CUnit* other : strait->GetUnits())
	{
		// One such navy is enough, however weak: strength is not compared here.
		if (other->IsNavy() && other->GetNumSubUnits() > 0 && !other->IsRetreating() &&
			IsEnemyOf(other->GetCountry(), country) && other->GetFriend().GetIndex() != country.GetIndex())
			return true;
	}
	return false;
}

bool CPathPolicy::PassesBaseStep(const CUnit& unit, const CProvince& from, const CProvince& to, const CAdjacency& adjacency)
{
	if (adjacency.kind == CAdjacency::KIND_IMPASSABLE || &from == &to || IsCrossingBlocked(unit, adjacency))
		return false;
	if (unit.IsNavy())
	{
		const bool fromLand = from.IsLand();
		const bool toLand = to.IsLand();
		// From a port whose sea zone is 12 a navy may sail to 12 but not to 13. Land to land fails
		// even between neighbouring ports.
		if (fromLand && (toLand || PortSeaZone(from) != to.GetId()))
			return false;
		if (!fromLand && toLand && PortSeaZone(to) != from.GetId())
			return false;
	}
	return unit.CanEnter(to);
}

bool CPathPolicy::IsTooStrong(const CUnit& unit, const CProvince& province, bool rebelRule)
{
	const CCountryTag& country = unit.GetCountry();
	CFixedPoint hostile;
	if (unit.IsNavy())
		hostile = CFixedPoint(province.GetUnits().GetHostileNavalStrength(country));
	else
	{
		for (const CUnit* other : province.GetUnits())
		{
			if (!other->IsArmy() || !IsEnemyOf(other->GetCountry(), country))
				continue;
			// Returns before strengths are compared, so even a tiny rebel army bars the way.
			if (rebelRule && other->GetCountry().IsRebel() && province.GetOwner().GetIndex() != country.GetIndex())
				return true;
			hostile += other->GetTotalStrength();
		}
	}
	// Equal strength still passes: 3000 against a planned 3000 is not too strong.
	return hostile > unit.GetPlannedStrength();
}
