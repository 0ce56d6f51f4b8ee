/*
 * Fills a plan's wish for navies from the country's units. One pass gathers usable navies with a
 * cost, then the cheapest are added to the plan one by one until both strength and transport room
 * are met. The plan may drop out along the way, so its state is checked again before each navy.
 */
#include "ai/AINavyRequest.h"

#include "ai/AIArmyRequest.h"
#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Navy.h"
#include "military/UnitList.h"

#include <algorithm>

namespace
{
float NavyStrength(CAIAgent& agent)
{
	const CUnitList* navies = agent.GetNavies();
	return navies != nullptr ? navies->GetTotalStrength().ToFloat() / 1000.0f : 0.0f;
}
}

void CAINavyRequest::FillFromUnits(CAIKing& king)
{
	CCountry* country = CountryToFillFrom(king);
	if (country == nullptr)
		return;
	CAIPlan* plan = GetPlan();
	std::vector<CAIArmyRequest::SCandidate> candidates;
	for (CUnit* unit : country->GetUnits())
	{
		if (static_cast<int>(candidates.size()) >= CAIArmyRequest::MAX_CANDIDATES)
			break;
		if (!unit->IsNavy())
			continue;
		CAIAgent* holder = unit->GetAgent();
		if (holder == nullptr)
		{
			// A navy without an agent only passes to the King here; it is no candidate in this
			// pass.
			king.TakeUnit(unit);
			continue;
		}
		const CNavy* navy = unit->AsNavy();
		const bool usable = unit->GetNumSubUnits() > 0 || unit->IsRetreating() || unit->IsInCombat();
		if (holder == plan || unit->GetLocation() == nullptr || !usable || !navy->GetArmies().IsEmpty() ||
			(m_TransportCapacity > 0 && unit->GetTransportCapacity() <= 0) ||
			!CAIArmyRequest::MayTakeFrom(*holder, *plan))
			continue;
		float cost = GetTarget()->GetDistanceTo(*unit->GetLocation()).ToFloat();
		// The surcharge puts navies lying in a land province under another plan behind nearly all
		// others.
		if (unit->GetLocation()->IsLand() && holder->IsPlan())
			cost += 250000.0f;
		candidates.push_back({unit, cost});
	}
	CAIArmyRequest::SortByCost(candidates);
	for (const CAIArmyRequest::SCandidate& candidate : candidates)
	{
		if (IsSatisfied() || IsOrphaned())
			break;
		if (!plan->IsActive())
		{
			Orphan();
			break;
		}
		const float before = NavyStrength(*plan);
		if (!plan->AddNavy(candidate.unit))
			continue;
		// What the plan really gained is subtracted, and a rest below 0.9 counts as filled: 3.0
		// wanted less 2.2 gained leaves 0.8, stored as 0.
		float amount = GetAmount() - (NavyStrength(*plan) - before);
		SetAmount(amount < 0.9f ? 0.0f : amount);
		m_TransportCapacity = std::max(m_TransportCapacity - candidate.unit->GetTransportCapacity(), 0);
	}
}
