// The daily choice of an army put on rebel hunting: march against the rebels, flee, or go home.
#include "military/Unit.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/PathPolicy.h"
#include "military/PathPolicySafe.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/UnitList.h"

#include <algorithm>
#include <vector>

namespace
{
// A hunter whose morale has fallen below this share of the full morale stays where it is.
constexpr CFixedPoint MIN_MORALE_SHARE = CFixedPoint::FromRaw(330);
// Rebels this much stronger than the hunter, in regiments and men averaged, are left alone.
constexpr CFixedPoint STRENGTH_RATIO_LIMIT = CFixedPoint::FromRaw(1500);
constexpr CFixedPoint BASE_SCORE = CFixedPoint(100);
constexpr CFixedPoint SCORE_PER_REBEL_REGIMENT = CFixedPoint(20);
// Flight: each hostile regiment fewer than ten in the refuge is worth this, and its neighbours add their own.
constexpr int FLIGHT_REGIMENT_LIMIT = 10;
constexpr CFixedPoint FLIGHT_PER_REGIMENT = CFixedPoint(100);
constexpr CFixedPoint FLIGHT_OWN_CONTROL = CFixedPoint(5);
constexpr CFixedPoint FLIGHT_OWN_LAND = CFixedPoint(2);
constexpr CFixedPoint FLIGHT_OWN_PORT = CFixedPoint(1);
constexpr CFixedPoint FLIGHT_PER_HOSTILE = CFixedPoint(1);

bool IsImpassable(const CAdjacency& adjacency)
{
	return adjacency.kind == CAdjacency::KIND_IMPASSABLE;
}

// An army of another country at war with the hunter's (of any other country when the hunter is a rebel), never a
// rebel one: rebels are the quarry.
bool IsHostileArmy(const CUnit& hunter, const CUnit& other)
{
	if (!other.IsArmy() || other.GetCountry().IsRebel() || other.GetCountry().GetIndex() == hunter.GetCountry().GetIndex())
		return false;
	if (hunter.GetCountry().IsRebel())
		return true;
	const CCountry* country = hunter.GetCountry().GetCountry();
	return country != nullptr && country->IsAtWarWith(other.GetCountry());
}

int CountHostileRegiments(const CUnit& hunter, const CProvince& province)
{
	int regiments = 0;
	for (const CUnit* unit : province.GetUnits())
	{
		if (IsHostileArmy(hunter, *unit))
			regiments += unit->GetNumSubUnits();
	}
	return regiments;
}

CFixedPoint GetEffectiveStrength(const CUnit& unit)
{
	CFixedPoint strength;
	for (const CSubUnit* regiment : unit.GetSubUnits())
		strength += regiment->GetEffectiveStrength(true);
	return strength;
}

// The rebels in and marching into the province, as far as they are free to be fought.
struct SRebelsAt
{
	int regiments = 0;
	CFixedPoint strength;
	int hostileNearby = 0;
	bool unusable = false;
};

SRebelsAt CountRebelsAt(const CUnit& hunter, const CProvince& target)
{
	SRebelsAt found;
	const auto countRebel = [&found](const CUnit& unit) {
		found.regiments += unit.GetNumSubUnits();
		found.strength += GetEffectiveStrength(unit);
	};
	for (const CUnit* unit : target.GetUnits())
	{
		if (unit->GetCountry().IsRebel())
		{
			if (!unit->IsHeldInBattle())
				countRebel(*unit);
		}
		else if (IsHostileArmy(hunter, *unit))
		{
			found.unusable = true;
			return found;
		}
	}
	CGameState* state = CGameState::GetInstance();
	for (const CAdjacency& adjacency : target.GetTemplate()->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
		if (neighbour == nullptr || !neighbour->IsLand())
			continue;
		for (const CUnit* unit : neighbour->GetUnits())
		{
			if (unit->GetCountry().IsRebel())
			{
				if ((unit->IsRetreating() || !unit->IsHeldInBattle()) && unit->GetNextProvince() == &target)
					countRebel(*unit);
			}
			else if (IsHostileArmy(hunter, *unit))
				found.hostileNearby += unit->GetNumSubUnits();
		}
	}
	return found;
}
}

void CUnit::DailyRebelHunt()
{
	if (!IsArmy() || IsInCombat() || m_Location == nullptr || m_Location->GetTemplate() == nullptr)
		return;
	CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return;
	const CFixedPoint morale = GetMorale();
	const CFixedPoint fullMorale = std::max(country->GetLandMorale(), morale);
	if (fullMorale <= CFixedPoint() || morale / fullMorale < MIN_MORALE_SHARE)
		return;
	if (IsInSiege())
		return;
	CGameState* state = CGameState::GetInstance();
	const int size = GetNumSubUnits();
	const CFixedPoint strength = GetEffectiveStrength(*this);

	// March against the rebels, where the country sees them threaten its land. The list is brought up to date
	// first: a rebel army's next step changes it without marking it.
	country->UpdateThreatenedProvinces();
	std::vector<int> targets = country->GetThreatenedProvinces();
	if (m_Location->GetUnits().GetHostileArmyRegiments(m_Country) > 0)
	{
		for (const CAdjacency& adjacency : m_Location->GetTemplate()->GetAdjacencies())
		{
			const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
			if (!IsImpassable(adjacency) && neighbour != nullptr && neighbour->GetOwner().GetIndex() == m_Country.GetIndex() &&
				std::find(targets.begin(), targets.end(), adjacency.neighbour) == targets.end())
				targets.push_back(adjacency.neighbour);
		}
	}
	CFixedPoint best;
	CProvince* target = nullptr;
	CList<int> candidatePath;
	for (int id : targets)
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr || province == m_Location || province->GetTemplate() == nullptr)
			continue;
		const SRebelsAt rebels = CountRebelsAt(*this, *province);
		if (rebels.unusable || rebels.hostileNearby > size / 2)
			continue;
		CFixedPoint score = BASE_SCORE;
		if (rebels.regiments == 0)
		{
			if (!province->GetController().IsRebel() || province->HasSiege())
				continue;
		}
		else
		{
			const CFixedPoint byRegiments = CFixedPoint(rebels.regiments + 1) / CFixedPoint(size + 1);
			const CFixedPoint byStrength = (rebels.strength + CFixedPoint(1)) / (strength + CFixedPoint(1));
			if ((byRegiments + byStrength) / CFixedPoint(2) > STRENGTH_RATIO_LIMIT)
				continue;
			score = BASE_SCORE + CFixedPoint(rebels.regiments) * SCORE_PER_REBEL_REGIMENT;
		}
		const CFixedPoint distance = m_Location->GetDistanceTo(*province);
		if (distance > CFixedPoint())
			score = score / distance;
		if (score <= best)
			continue;
		// A nearer army of the country heading there keeps the target; a farther hunter gives it up.
		bool leftToOther = false;
		for (CUnit* other : country->GetUnits())
		{
			if (other == this || other->GetDestination() != province)
				continue;
			if (other->GetLocation() != nullptr && other->GetLocation()->GetDistanceTo(*province) <= distance)
			{
				leftToOther = true;
				break;
			}
			if (other->IsRebel())
				other->StopMovement();
		}
		if (leftToOther)
			continue;
		CList<int> path;
		if (FindPath(CPathPolicySafe(), this, m_Location, province, path))
		{
			best = score;
			target = province;
			candidatePath = path;
		}
	}
	if (target != nullptr)
	{
		if (GetDestination() != target)
			SetPath(candidatePath, true);
	}
	else
	{
		// Flight from a superior enemy next door.
		int hostileAround = 0;
		for (const CAdjacency& adjacency : m_Location->GetTemplate()->GetAdjacencies())
		{
			const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
			if (neighbour != nullptr && neighbour->IsLand())
				hostileAround += CountHostileRegiments(*this, *neighbour);
		}
		if (hostileAround > 0 && hostileAround >= size / 2)
		{
			CFixedPoint bestRefuge;
			CProvince* refuge = nullptr;
			for (const CAdjacency& adjacency : m_Location->GetTemplate()->GetAdjacencies())
			{
				CProvince* neighbour = state->FindProvince(adjacency.neighbour);
				if (neighbour == nullptr || !neighbour->IsLand() || neighbour->GetTemplate() == nullptr ||
					IsImpassable(adjacency) || CPathPolicy::IsCrossingBlocked(*this, adjacency) || !CanEnter(*neighbour))
					continue;
				const int hostile = neighbour->GetUnits().GetHostileArmyRegiments(m_Country);
				if (hostile > 0 && hostile >= size / 2)
					continue;
				CFixedPoint score = CFixedPoint(FLIGHT_REGIMENT_LIMIT - hostile) * FLIGHT_PER_REGIMENT +
					neighbour->GetSupplyLimit(m_Country, false);
				for (const CAdjacency& beyond : neighbour->GetTemplate()->GetAdjacencies())
				{
					const CProvince* next = state->FindProvince(beyond.neighbour);
					if (next == nullptr || next == m_Location || IsImpassable(beyond))
						continue;
					if (next->GetController().GetIndex() == m_Country.GetIndex())
						score += FLIGHT_OWN_CONTROL;
					if (next->GetOwner().GetIndex() == m_Country.GetIndex())
						score += FLIGHT_OWN_LAND;
					if (next->IsOwnedPort())
						score += FLIGHT_OWN_PORT;
					score -= CFixedPoint(next->GetUnits().GetHostileArmyRegiments(m_Country)) * FLIGHT_PER_HOSTILE;
				}
				if (score > bestRefuge)
				{
					bestRefuge = score;
					refuge = neighbour;
				}
			}
			if (refuge != nullptr && GetDestination() != refuge)
			{
				CList<int> path;
				path.PushBack(refuge->GetId());
				SetPath(path, true);
			}
		}
	}

	// Home, when there is nothing else to do.
	CProvince* home = m_Home != 0 ? state->FindProvince(m_Home) : nullptr;
	if (home != nullptr && m_Path.IsEmpty() && home != m_Location && CanMoveTo(*home))
	{
		CList<int> path;
		if (FindPath(CPathPolicySafe(), this, m_Location, home, path))
			SetPath(path, true);
	}
}
