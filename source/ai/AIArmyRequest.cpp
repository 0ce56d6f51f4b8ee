/*
 * Meets a plan's request for armies out of the units its country already has. FillFromUnits
 * collects the armies that MayTakeFrom lets the plan have, prices them and offers them cheapest
 * first. Each army the plan accepts lowers the amount still wanted, until the request is satisfied
 * or loses its plan.
 */
#include "ai/AIArmyRequest.h"

#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "country/Country.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"

#include <utility>

namespace
{
bool IsUsable(const CUnit& unit)
{
	return unit.GetNumSubUnits() > 0 || unit.IsRetreating() || unit.IsInCombat();
}

// What giving the army to the plan at the target costs: the way there, more across areas, more when a plan holds it.
float ArmyCost(const CProvince& target, const CUnit& army)
{
	const CProvince& location = *army.GetLocation();
	float cost = target.GetDistanceTo(location).ToFloat();
	const CArea* targetArea = target.GetArea();
	const CArea* area = location.GetArea();
	// An army 300 away in an area that does not border the target's, held by a plan, costs 300 +
	// 1000000 + 10000 = 1010300.
	if (targetArea != nullptr && area != nullptr && targetArea != area)
		cost += area->BordersArea(targetArea) ? 250000.0f : 1000000.0f;
	if (army.GetAgent()->IsPlan())
		cost += 10000.0f;
	return cost;
}
}

bool CAIArmyRequest::MayTakeFrom(const CAIAgent& holder, const CAIPlan& plan)
{
	const CAIPlan* holding = const_cast<CAIAgent&>(holder).AsPlan();
	if (holding == nullptr)
		return true;
	if (holding->GetType() == CAIPlan::PLAN_TRANSPORT || !holding->UsesUnits())
		return false;
	// For a plan whose root has priority 5, a holder at 4 gives way and one at 4.5 does not.
	return holding->GetRoot()->GetPriority() <= plan.GetRoot()->GetPriority() - 1.0f;
}

void CAIArmyRequest::SortByCost(std::vector<SCandidate>& candidates)
{
	for (std::size_t i = 0; i < candidates.size(); ++i)
	{
		for (std::size_t j = i + 1; j < candidates.size(); ++j)
		{
			if (candidates[j].cost < candidates[i].cost)
				std::swap(candidates[i], candidates[j]);
		}
	}
}

void CAIArmyRequest::FillFromUnits(CAIKing& king)
{
	CCountry* country = CountryToFillFrom(king);
	if (country == nullptr)
		return;
	CAIPlan* plan = GetPlan();
	std::vector<SCandidate> candidates;
	for (CUnit* unit : country->GetUnits())
	{
		if (static_cast<int>(candidates.size()) >= MAX_CANDIDATES)
			break;
		CAIAgent* holder = unit->GetAgent();
		if (holder == nullptr)
		{
			// A unit nobody holds goes to the king and is no candidate in this pass.
			king.TakeUnit(unit);
			continue;
		}
		if (holder == plan || unit->GetLocation() == nullptr || !unit->IsArmy() || !IsUsable(*unit) ||
			unit->IsRetreating() || unit->IsInCombat() || !MayTakeFrom(*holder, *plan))
			continue;
		const CArea* area = unit->GetLocation()->GetArea();
		if (area != nullptr && area->HasHostileNeighbour(false))
			continue;
		candidates.push_back({unit, ArmyCost(*GetTarget(), *unit)});
	}
	SortByCost(candidates);
	for (const SCandidate& candidate : candidates)
	{
		if (IsSatisfied() || IsOrphaned())
			break;
		// Accepting an army can end the plan, so it is checked before each offer.
		if (!plan->IsActive())
		{
			Orphan();
			break;
		}
		if (!plan->AddArmy(candidate.unit))
			continue;
		// Strength is counted in thousands: a request for 3 that gets 2600 men has 0.4 left, which
		// is under 0.5, and is cleared.
		SetAmount(GetAmount() - candidate.unit->GetTotalStrength().ToFloat() / 1000.0f);
		if (GetAmount() < 0.5f)
			Clear();
	}
}
