// How a country feeds its armies and navies from the supply areas and its ports each day.
#include "country/Country.h"

#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"

#include <algorithm>

namespace
{
// This is an ordinary distance, not a flag: IsInNavalRange takes the minimum of such values and
// compares it with the reach, so it has to stay above the ranges in real use.
constexpr CFixedPoint UNREACHABLE_BY_SEA = CFixedPoint(2000);
// Overland legs of a supply route count seven times their length.
constexpr CFixedPoint OVERLAND_FACTOR = CFixedPoint(7);

// A sea index of 0 is a valid place; only a negative index or a missing template means there is
// none.
bool HasNavalPlace(const CProvince& province)
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	return provinceTemplate != nullptr && provinceTemplate->GetSeaIndex() >= 0;
}

// The best port of the province's supply area; null without area or port.
const CProvince* BestPortOf(const CProvince& province)
{
	const CArea* area = province.GetArea();
	return area != nullptr ? CGameState::GetInstance()->FindProvince(area->GetBestPortId()) : nullptr;
}
}

CFixedPoint CCountry::GetSupplyDistance(const CProvince& source, const CProvince& target) const
{
	const CMap* map = CMap::GetInstance();
	if (map == nullptr)
		return UNREACHABLE_BY_SEA;
	CFixedPoint extra;
	const CProvince* from = &source;
	// A source with no place at sea starts from its area's best port, and the leg to that port is
	// charged sevenfold: 10 overland adds 70 to the sea distance that follows.
	if (!HasNavalPlace(source))
	{
		if (const CProvince* port = BestPortOf(source))
		{
			extra = source.GetDistanceTo(*port) * OVERLAND_FACTOR;
			from = port;
		}
		// If no port was found, from is still the source itself, so this one test covers both a
		// missing port and a port that is not owned.
		if (!from->IsOwnedPort())
			return UNREACHABLE_BY_SEA;
	}
	if (HasNavalPlace(target))
		return map->GetNavalDistance(from->GetId(), target.GetId()) + extra;
	if (target.HasOwner())
	{
		const CProvince* port = BestPortOf(target);
		if (port == nullptr || !port->IsOwnedPort())
			return UNREACHABLE_BY_SEA;
		return map->GetNavalDistance(from->GetId(), port->GetId()) + extra;
	}
	// Nobody's land: reached through the port of a neighbouring province of this country.
	const CProvinceTemplate* targetTemplate = target.GetTemplate();
	if (targetTemplate == nullptr)
		return UNREACHABLE_BY_SEA;
	// The first neighbour that passes both tests decides the result; later ones are not compared
	// for a shorter route.
	for (const CAdjacency& adjacency : targetTemplate->GetAdjacencies())
	{
		const CProvince* neighbour = CGameState::GetInstance()->FindProvince(adjacency.neighbour);
		if (neighbour == nullptr || neighbour->GetOwner().GetIndex() != m_Tag.GetIndex())
			continue;
		const CProvince* port = BestPortOf(*neighbour);
		if (port == nullptr || !port->IsOwnedPort())
			continue;
		// With the same port at both ends there is no sea leg, so the whole way from it counts as
		// overland.
		if (port == from)
			return from->GetDistanceTo(target) * OVERLAND_FACTOR + extra;
		return map->GetNavalDistance(from->GetId(), port->GetId()) + extra + port->GetDistanceTo(target);
	}
	return UNREACHABLE_BY_SEA;
}

bool CCountry::IsInNavalRange(const CProvince& province, CFixedPoint range) const
{
	// The start value lies above UNREACHABLE_BY_SEA, so a country without a usable port ends with
	// the larger of the two.
	CFixedPoint distance(99999);
	for (int id : m_OwnedProvinces)
	{
		const CProvince* port = CGameState::GetInstance()->FindProvince(id);
		if (port == nullptr || !port->IsCity() || !port->IsOwnedPort() || port->IsBlockaded() ||
			port->GetController().GetIndex() != m_Tag.GetIndex())
			continue;
		distance = std::min(distance, GetSupplyDistance(*port, province));
	}
	// A range of 200 with a modifier of 0.25 reaches 250, and half of that, 125, where the target
	// touches no land.
	CFixedPoint reach = range * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_RANGE));
	const CProvinceTemplate* target = province.GetTemplate();
	if (target != nullptr && !target->TouchesLand())
		reach = reach * FIXED_0_5;
	return reach >= distance;
}

void CCountry::ResupplyUnits()
{
	for (CUnit* unit : m_Units)
	{
		const CArmy* army = unit->AsArmy();
		const bool hiddenBesieger = army != nullptr && army->IsHidden() && unit->IsInSiege();
		// Supply is consumed before location and access are checked, so a unit that is then
		// skipped has still used its share for the day. Hidden besiegers consume nothing.
		const int shortfall = hiddenBesieger ? 0 : unit->ConsumeSupply();
		CProvince* province = unit->GetLocation();
		if (province == nullptr)
			continue;
		if (army != nullptr)
		{
			CArea* area = province->GetArea();
			if (area == nullptr || !HasAccessTo(area->GetController(), true))
				continue;
			// The upper bound is raised to at least 0 because std::clamp requires it not to be
			// below the lower one. Room for 5 with 3 left in the area draws 3.
			const int amount = std::clamp(unit->GetSupplyRoom(), 0, std::max(area->GetSupply(), 0));
			area->DrawSupply(amount);
			unit->AddSupply(amount - shortfall);
		}
		else if (province->IsLand() || IsInNavalRange(*province, NMilitary::NAVAL_SUPPLY_RANGE))
			unit->AddSupply(unit->GetSupplyRoom() - shortfall);
	}
}
