/*
 * Keeps navies cruising along a chain of provinces and sends damaged ones to harbour. The route is
 * ordered when it is set, and each think steers idle navies to its first province and from there
 * along the rest. Navies intercept while they belong to the plan, and stopping it turns that off
 * and offers them to the parent. A plan without navies fails.
 */
#include "ai/AIPlanNavalPatrol.h"

#include "ai/AIAdmiral.h"
#include "core/Utilities.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/InterceptingCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/SubUnit.h"
#include "military/Unit.h"

#include <algorithm>

namespace
{
constexpr int PATROL_NAVAL_PLAN_ROW = 11;

bool HasShipBelow(const CUnit& navy, float strength)
{
	return std::any_of(navy.GetSubUnits().begin(), navy.GetSubUnits().end(),
		[strength](const CSubUnit* ship) { return ship->GetStrength().ToFloat() < strength; });
}

bool Adjacent(int a, int b)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(a);
	return province != nullptr && province->GetTemplate() != nullptr && province->GetTemplate()->IsAdjacentTo(b);
}
}

void CAIPlanNavalPatrol::Activate()
{
	SetCountdown(1);
	CAINavalPlan::Activate();
	Subscribe(PATROL_NAVAL_PLAN_ROW, true);
}

bool CAIPlanNavalPatrol::AddNavy(CUnit* navy)
{
	if (!navy->IsIntercepting())
		PostCommand(new CInterceptingCommand(*navy, true));
	TakeUnit(navy);
	return true;
}

// Works on a copy of the list, since offering a navy can take it out of the plan.
void CAIPlanNavalPatrol::Stop()
{
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (navy->IsIntercepting())
			PostCommand(new CInterceptingCommand(*navy, false));
		OfferUnit(GetParent(), navy);
	}
	Unsubscribe(PATROL_NAVAL_PLAN_ROW);
	CAINavalPlan::Stop();
}

// Starts at a province with fewer than two neighbours in the set, an end of the chain. For 1, 2, 3
// with 1 touching both others, the route becomes 2, 1, 3. A ring has no end and keeps the given
// order.
void CAIPlanNavalPatrol::SetRoute(const std::vector<int>& provinces)
{
	m_Route.clear();
	int start = 0;
	bool found = false;
	for (int province : provinces)
	{
		const auto neighbours = std::count_if(
			provinces.begin(), provinces.end(), [province](int other) { return other != province && Adjacent(province, other); });
		if (neighbours < 2)
		{
			start = province;
			found = true;
			break;
		}
	}
	if (!found)
	{
		m_Route = provinces;
		return;
	}
	m_Route.push_back(start);
	while (m_Route.size() < provinces.size())
	{
		const int last = m_Route.back();
		bool appended = false;
		for (int province : provinces)
		{
			if (!VectorContains(m_Route, province) && Adjacent(last, province))
			{
				m_Route.push_back(province);
				appended = true;
			}
		}
		if (!appended)
			break;
	}
}

bool CAIPlanNavalPatrol::HasSameRoute(const std::vector<int>& provinces) const
{
	if (provinces.size() != m_Route.size())
		return false;
	// Order is ignored, because the stored route has been rearranged.
	return std::all_of(provinces.begin(), provinces.end(), [this](int id) { return VectorContains(m_Route, id); });
}

void CAIPlanNavalPatrol::Think()
{
	if (m_Navies.IsEmpty())
	{
		Fail();
		return;
	}
	CAIAdmiral* admiral = GetAdmiral();
	CGameState* state = CGameState::GetInstance();
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (navy->IsInCombat() || navy->GetLocation() == nullptr)
			continue;
		// A moving navy is judged by its destination, so one already bound for harbour is not sent
		// again.
		const CProvince* place = navy->IsMoving() && navy->GetDestination() != nullptr ? navy->GetDestination() : navy->GetLocation();
		if (!place->IsLand() && HasShipBelow(*navy, 0.5f))
		{
			if (admiral != nullptr)
			{
				if (CProvince* haven = state->FindProvince(admiral->GetNearestControlledProvince(navy->GetLocation()->GetId())))
					MoveUnit(navy, haven, 0);
			}
			continue;
		}
		// Leaving needs almost full strength while turning back needs a ship below half, so a navy
		// does not shuttle between sea and harbour.
		if (place->IsLand() && HasShipBelow(*navy, 0.99f))
			continue;
		if (navy->IsPatrolling() || navy->IsMoving() || m_Route.empty())
			continue;
		const int first = m_Route.front();
		if (navy->GetLocation()->GetId() == first)
		{
			// The route starts here, so its first province needs no order.
			for (int province : m_Route)
			{
				if (province != navy->GetLocation()->GetId())
					PostCommand(new CMoveOrderCommand(*navy, std::vector<int>{province}, false, false, false));
			}
		}
		else if (CProvince* start = state->FindProvince(first))
			MoveUnit(navy, start, 0);
	}
	SetCountdown(2);
}
