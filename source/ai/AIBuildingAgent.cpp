/*
 * Chooses what a country should build next and sees the resulting plans through. Activate looks
 * for a project at once; after that each Think lets the existing plans try to build, and looks for
 * a new project only when no children are left. ConsiderBuilding scores each allowed pair of
 * building and province, and turns the best into a child plan. The countdown set at the end of
 * Think decides how soon the agent looks again.
 */
#include "ai/AIBuildingAgent.h"

#include "ai/AIPlanBuilding.h"
#include "ai/CountryAI.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Culture.h"
#include "rules/ModifierKey.h"
#include "rules/Rule.h"

#include <algorithm>
#include <vector>

namespace
{
// Land neighbours (across borders that are not impassable) that another country, or nobody, owns; at most 3.
int CountForeignLandNeighbours(const CProvince& province)
{
	if (province.GetTemplate() == nullptr)
		return 0;
	int count = 0;
	const CGameState* state = CGameState::GetInstance();
	for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		if (border.kind == CAdjacency::KIND_IMPASSABLE || neighbour == nullptr || !neighbour->IsLand())
			continue;
		if (neighbour->GetOwner().GetIndex() != province.GetOwner().GetIndex())
			++count;
	}
	// The cap keeps a province with many borders from dominating the fort score: 5 foreign
	// neighbours count as 3.
	return std::min(count, 3);
}

bool RaisesSupplyLimit(const CBuilding& building)
{
	return building.IsDepot() || building.GetModifier().GetValue(MODIFIER_SUPPLY_LIMIT) > CFixedPoint();
}

float CultureFactor(const CProvince& province, const CCountry& country)
{
	const CCulture* culture = province.GetCulture();
	const CCulture* primary = country.GetPrimaryCulture();
	if (culture == nullptr || primary == nullptr)
		return 1.0f;
	// Tested from the closest tie to the loosest, so the primary culture gets 1.5 and not the 1.2
	// of its group.
	if (culture == primary)
		return 1.5f;
	if (culture->GetGroup() != nullptr && culture->GetGroup() == primary->GetGroup())
		return 1.2f;
	return country.IsAcceptedCulture(culture) ? 1.1f : 1.0f;
}

std::vector<CAIPlanBuilding*> BuildingPlans(const std::list<CAIAgent*>& children)
{
	std::vector<CAIPlanBuilding*> plans;
	for (CAIAgent* child : children)
	{
		// The type test is what makes the static_cast below valid; other children are left out.
		const CAIPlan* plan = child->AsPlan();
		if (plan != nullptr && plan->GetType() == CAIPlan::PLAN_BUILD_MANUFACTORY)
			plans.push_back(static_cast<CAIPlanBuilding*>(child));
	}
	return plans;
}
}

void CAIBuildingAgent::Activate()
{
	CAISubAgent::Activate();
	ConsiderBuilding();
	// The short countdown brings the first Think soon after the plan is made.
	SetCountdown(1);
}

void CAIBuildingAgent::Think()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const CCountryAI& memory = country->GetCountryAI();
	// Without work in hand the wait is 2 to 4. Adding 3 before the second remainder keeps a
	// negative draw in range: -4 % 3 is -1, then 2, and the wait is 4.
	int next = memory.HasBuildingWork() ? 1 : (AIRandom() % 3 + 3) % 3 + 2;
	if (IsActive() && !memory.NeedsMilitary())
	{
		bool built = false;
		// BuildingPlans returns its own vector, so a plan that fails and leaves the children does
		// not disturb this loop.
		for (CAIPlanBuilding* plan : BuildingPlans(GetChildren()))
		{
			// A province under another country's control cannot be built in, so its plan is given
			// up.
			if (plan->GetProvince()->GetController().GetIndex() != GetCountryTag().GetIndex())
				plan->Fail();
			else if (plan->TryToBuild())
			{
				next = 1;
				built = true;
			}
		}
		if (!built && GetChildren().empty())
			ConsiderBuilding();
	}
	SetCountdown(next);
}

bool CAIBuildingAgent::HasPlanForProvince(const CProvince& province) const
{
	const std::vector<CAIPlanBuilding*> plans = BuildingPlans(GetChildren());
	return std::any_of(plans.begin(), plans.end(), [&](const CAIPlanBuilding* plan) { return plan->GetProvince() == &province; });
}

void CAIBuildingAgent::ConsiderBuilding()
{
	const CCountry* country = GetCountryTag().GetCountry();
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	if (country == nullptr || buildings == nullptr)
		return;
	const CCountryAI& memory = country->GetCountryAI();
	if ((!memory.IsInitialized() && !memory.IsStatic()) || country->GetRuleSet().IsSet(RULE_CAN_NOT_BUILD_BUILDINGS))
		return;
	// Starts far below any ordinary score, so that even a negative one can win. Equal scores keep
	// the pair found first.
	float bestScore = -1e11f;
	const CBuilding* bestBuilding = nullptr;
	CProvince* bestProvince = nullptr;
	const CGameState* state = CGameState::GetInstance();
	for (int id : country->GetOwnedProvinces())
	{
		CProvince* province = state->FindProvince(id);
		// An owned province may be controlled by someone else, and one that already has a plan
		// gets no second.
		if (province == nullptr || province->GetController().GetIndex() != GetCountryTag().GetIndex() ||
			HasPlanForProvince(*province))
			continue;
		for (const CBuilding* building : buildings->GetBuildings())
		{
			if (building == nullptr || !building->IsValid() || province->HasBuilding(*building) || !country->CanBuildBuilding(*building, *province))
				continue;
			const float score = ScoreBuilding(*building, *province, *country);
			if (score > bestScore)
			{
				bestScore = score;
				bestBuilding = building;
				bestProvince = province;
			}
		}
	}
	if (bestBuilding == nullptr)
		return;
	for (const CAIPlanBuilding* plan : BuildingPlans(GetChildren()))
	{
		// A new project must beat each active plan by a tenth: against a plan scoring 10, a score
		// of 10.5 is dropped and 11.5 goes ahead.
		if (plan->IsActive() && bestScore < 1.1f * ScoreBuilding(*plan->GetBuilding(), *plan->GetProvince(), *country))
			return;
	}
	CAIPlanBuilding* plan = new CAIPlanBuilding(GetKing());
	// The target is set and the plan listed as a child before it is activated, so a plan that ends
	// during Activate can already be released from here.
	plan->SetTarget(this, bestProvince, bestBuilding);
	AddChild(plan);
	plan->Activate();
}

float CAIBuildingAgent::ScoreBuilding(const CBuilding& building, const CProvince& province, const CCountry& country)
{
	const CCountryAI& memory = country.GetCountryAI();
	// The wish for this province and the one stored under id 0 add up, on a base of 1 that leaves
	// the building's own weight intact when there is no wish.
	const float wish = 1.0f + static_cast<float>(memory.GetBuildingWish(building.GetName(), province.GetId()) +
												 memory.GetBuildingWish(building.GetName(), 0));
	float score = wish * building.GetAIWillDo(province);
	if (building.IsFort())
	{
		// Three foreign neighbours and fort level 1 give 60 / 3 = 20; a city doubles that to 40
		// and the capital again to 80. The added 2 lowers the gain of each further level and
		// avoids dividing by zero at level 0.
		float fort = static_cast<float>(CountForeignLandNeighbours(province) * 20) /
					 static_cast<float>(province.GetFortLevel() + 2);
		if (province.IsCity())
			fort *= 2.0f;
		if (province.GetId() == country.GetCapital())
			fort *= 2.0f;
		score += fort;
	}
	// With capacity 100 and supply 60 the term below adds 40 * 25 / 100 = 10; supply above
	// capacity makes it negative.
	const CArea* area = province.GetArea();
	// An area that can hold no supply gives a depot nothing to weigh.
	if (RaisesSupplyLimit(building) && area != nullptr && area->GetCapacity() != 0)
		score += static_cast<float>(area->GetCapacity() - area->GetSupply()) * 25.0f / static_cast<float>(area->GetCapacity());
	// Added before the factors, so that culture, area and core still tell provinces apart when the
	// score so far is 0.
	score += 1.0f;
	score *= CultureFactor(province, country);
	const CProvince* capital = CGameState::GetInstance()->FindProvince(country.GetCapital());
	if (capital == nullptr || province.GetArea() != capital->GetArea())
		score *= 0.8f;
	if (province.IsCoreOf(country.GetTag()))
		score *= 1.5f;
	// A building that costs nothing is weighed by its score alone.
	const float cost = country.GetBuildingCost(building).ToFloat();
	if (cost > 0.0f)
		score = score * 100.0f / cost;
	// The extra 12 in peace makes building time matter less: times of 6 and 12 differ by a factor
	// of 2 in war, but as 18 and 24 by only a third.
	const int days = country.IsAtWar() ? building.GetTime() : building.GetTime() + 12;
	if (days > 0)
		score /= static_cast<float>(days);
	return score;
}
