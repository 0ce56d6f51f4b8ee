/*
 * Moves a squadron to its naval target and judges at each think whether it can stay there. Navies
 * enter through AddNavy, and Stop offers them to the parent before the base class stops. The plan
 * fails when it has no ships, is unfit or the country is at peace; otherwise it reports to the
 * admiral and thinks again.
 */
#include "ai/AIPlanBlockade.h"

#include "ai/AIAdmiral.h"
#include "ai/AIEventTable.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"

#include <cmath>
#include <vector>

namespace
{
// The table row a naval plan listens on.
constexpr int NAVAL_PLAN_ROW = 11;
}

void CAIPlanBlockade::Activate()
{
	SetCountdown(1);
	CAINavalPlan::Activate();
	Subscribe(NAVAL_PLAN_ROW, true);
}

bool CAIPlanBlockade::AddNavy(CUnit* navy)
{
	TakeUnit(navy);
	return true;
}

void CAIPlanBlockade::Stop()
{
	for (CUnit* navy : m_Navies.ToVector())
		OfferUnit(GetParent(), navy);
	Unsubscribe(NAVAL_PLAN_ROW);
	CAINavalPlan::Stop();
}

bool CAIPlanBlockade::IsFit(int ships, float averageMorale, float totalStrength)
{
	// The needed strength is rounded to three decimals, as the strengths themselves are.
	const double needed = std::round(0.33 * ships * 1000.0) / 1000.0;
	// The float 3.3 lies slightly below 3.3, so without rounding ten ships with exactly the needed
	// 3.3 would fail.
	const double strength = std::round(static_cast<double>(totalStrength) * 1000.0) / 1000.0;
	return averageMorale >= 0.75f && strength >= needed;
}

void CAIPlanBlockade::Think()
{
	int ships = 0;
	float weightedMorale = 0.0f;
	for (const CUnit* navy : m_Navies)
	{
		ships += navy->GetNumSubUnits();
		// Three ships at morale 1.0 and one at 0.5 average 3.5 / 4 = 0.875.
		weightedMorale += navy->GetMorale().ToFloat() * static_cast<float>(navy->GetNumSubUnits());
	}
	// This also guards the division by the ship count below.
	if (ships == 0)
	{
		Fail();
		return;
	}
	if (!IsFit(ships, weightedMorale / static_cast<float>(ships), m_Navies.GetTotalStrength().ToFloat()))
	{
		Fail();
		return;
	}
	CProvince* target = GetNavalTarget();
	for (CUnit* navy : m_Navies.ToVector())
	{
		if (target != nullptr && !navy->IsMoving() && !navy->IsInCombat() && navy->GetLocation() != target)
			MoveUnit(navy, target, 0);
	}
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr || !country->IsAtWar())
	{
		Fail();
		return;
	}
	if (CAIAdmiral* admiral = GetAdmiral())
		admiral->AssignBlockadeTarget(this);
	if (IsActive())
		SetCountdown(2);
}
