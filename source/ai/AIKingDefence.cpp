// The King's defence planning: the centres its DEFEND plans hold, the strike quota, and the hand-over of its
// armies to the plans.
#include "ai/AIKing.h"

#include "ai/AIPlanDefend.h"
#include "ai/CountryAI.h"
#include "core/Utilities.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The placeholder among the new centres that stands for the capital plan.
constexpr int CAPITAL_KEY = -1;
// A distance no two provinces reach.
constexpr int FAR_AWAY = 100000;

// Distances come as fixed-point numbers with 1,000 raw units to one, so the division drops the
// fraction: a raw 12,999 becomes 12.
int WholeDistanceTo(const CProvince& from, int to)
{
	return from.GetDistance(to).GetRaw() / 1000;
}

// The home supply limit in regiments.
int HomeSupplyRegiments(const CProvince& province)
{
	return province.GetHomeSupplyLimit().GetRaw() / 1000;
}

// An invalid tag and the tag "XXX" both count as nobody's land, so callers can tell empty land
// from land another country owns.
bool IsUnowned(const CCountryTag& owner)
{
	return !owner.IsValid() || owner.GetText() == "XXX";
}

// Counts all sub-units of each army, including those already leaving on a posted transfer;
// CountStayingSubUnits is the count that skips them.
int CountRegiments(CUnitList& armies)
{
	int regiments = 0;
	for (const CUnit* army : armies)
		regiments += army->GetNumSubUnits();
	return regiments;
}
}

// Walks the country's units and not m_Armies, so armies already handed to a plan still count.
// Otherwise the force would shrink with each hand-over and PlanDefence would choose fewer centres.
int CAIKing::GetArmyForce() const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return 0;
	int force = 0;
	for (const CUnit* unit : country->GetUnits())
	{
		if (unit->IsArmy())
			force += unit->GetNumSubUnits();
	}
	return force;
}

// Occupied home land and foreign land held both raise the target, and each call moves the quota
// one step towards it. With 60 owned, 25 of them occupied and 50 controlled, need is 25 / 10 = 2
// plus 15 foreign / 15 = 1, so the target is 45.
void CAIKing::UpdateStrikeQuota()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const CGameState* state = CGameState::GetInstance();
	const int own = GetCountryTag().GetIndex();
	int occupied = 0;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->GetController().GetIndex() != own)
			++occupied;
	}
	// The country keeps the provinces it controls as their controller changes.
	const int controlled = static_cast<int>(country->GetControlledProvinces().size());
	const int owned = static_cast<int>(country->GetOwnedProvinces().size());
	int need = occupied > 0 ? occupied / 10 : 0;
	// Controlled is own land held plus foreign land held, and owned is own land held plus occupied
	// land. Subtracting one from the other and adding the occupied provinces back leaves the
	// foreign ones.
	const int foreign = controlled - owned + occupied;
	if (foreign > 0)
	{
		// The share grows with the country but stays below 20: 20 owned give 10, 60 owned give 15.
		// The floor of 5 also keeps the division below from dividing by zero when nothing is
		// owned.
		const int share = std::max(owned * 20 / (owned + 20), 5);
		need += foreign / share;
	}
	const int target = 15 * need;
	if (m_StrikeQuota < target)
		++m_StrikeQuota;
	else if (m_StrikeQuota > target)
		--m_StrikeQuota;
}

// A greedy choice: each round scores the owned provinces not yet chosen, takes the best and pays
// for it from the force. Earlier choices change the distances of later rounds, so the order of the
// result matters. The capital is the first entry; without a country or a capital the list is
// empty.
std::vector<int> CAIKing::ChooseDefenceCentres(int force, int extra) const
{
	std::vector<int> centres;
	const CCountry* country = GetCountryTag().GetCountry();
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = country != nullptr ? state->FindProvince(country->GetCapital()) : nullptr;
	if (capital == nullptr)
		return centres;
	// The nominal size is a divisor in the scoring below, hence the minimum of 1.
	const int nominal = std::max(NAI::NOMINAL_ARMY_SIZE, 1);
	centres.push_back(capital->GetId());
	// The capital is paid for at its supply limit, at most one nominal army, without the extra
	// half that later centres with land neighbours cost.
	force -= std::min(std::abs(HomeSupplyRegiments(*capital)), nominal);
	const int own = GetCountryTag().GetIndex();
	// The force is used up first and may end below zero; only then do the extra centres count
	// down, so they come on top of those the force pays for. Each round adds a province or breaks,
	// so the loop ends even if a choice costs nothing.
	while (force > 0 || extra > 0)
	{
		// Lower than the distance term can push a score: with the nearest centre capped at 100000,
		// that term stops at -3316.
		int best = -10000;
		const CProvince* choice = nullptr;
		int choiceCost = 0;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = state->FindProvince(id);
			if (province == nullptr || std::find(centres.begin(), centres.end(), id) != centres.end())
				continue;
			int score = province->IsOwnedPort() ? 5 : 0;
			// Multiplied before dividing to keep the precision: a supply limit equal to the
			// nominal size gives 10 points, half of it 5. Larger limits go on earning points,
			// though the cost below is capped.
			score += HomeSupplyRegiments(*province) * 10 / nominal;
			bool ownNeighbour = false;
			bool unowned = false;
			bool foreign = false;
			const std::vector<CProvince*> neighbours = GetLandNeighbours(*province);
			for (const CProvince* neighbour : neighbours)
			{
				const CCountryTag& owner = neighbour->GetOwner();
				if (IsUnowned(owner))
					unowned = true;
				else if (owner.GetIndex() == own)
					ownNeighbour = true;
				else
					foreign = true;
			}
			// A province without land neighbours also fails the next test, so it loses 7 points in
			// all.
			if (neighbours.empty())
				score -= 5;
			if (!ownNeighbour)
				score -= 2;
			if (unowned)
				score -= 1;
			// A border with another country's land is worth as much as a port, whether or not that
			// country is an enemy.
			if (foreign)
				score += 5;
			int nearest = FAR_AWAY;
			for (int centre : centres)
				nearest = std::min(nearest, WholeDistanceTo(*province, centre));
			// Centres are spread out: a province 500 from the nearest chosen centre loses nothing,
			// and each full 30 nearer or farther costs a point. At 200 the loss is 300 / 30 = 10;
			// at 480 the integer division gives 0.
			score += std::abs(nearest - 500) / -30;
			// Only a strictly better score replaces the choice, so among equals the first in the
			// country's list of owned provinces wins.
			if (score > best)
			{
				best = score;
				choice = province;
				choiceCost = std::min(HomeSupplyRegiments(*province), nominal);
				// A centre reachable by land uses up half as much force again. With a nominal size
				// of 10 and a supply limit of 12 it costs 10 + 5 = 15, one without land neighbours
				// 10.
				if (!neighbours.empty())
					choiceCost += choiceCost / 2;
			}
		}
		if (choice == nullptr)
			break;
		centres.push_back(choice->GetId());
		if (force > 0)
			force -= choiceCost;
		else
			--extra;
	}
	return centres;
}

// Compares the wanted centres with the existing plans and changes as little as possible: matching
// plans stay, obsolete ones move to the nearest new centre, those left over end, and new plans
// fill the remaining centres. The quota is updated first because it decides the extra centre.
void CAIKing::PlanDefence()
{
	UpdateStrikeQuota();
	// A plan holding the quota is passed over when provinces are mapped and armies handed out, so
	// one more centre is planned while there is a quota.
	m_ExtraCentres = m_StrikeQuota > 0 ? 1 : 0;
	const std::vector<int> centres = ChooseDefenceCentres(GetArmyForce(), m_ExtraCentres);
	const auto isCentre = [&centres](int province) {
		return std::find(centres.begin(), centres.end(), province) != centres.end();
	};
	std::vector<int> newKeys;
	for (int centre : centres)
	{
		// The capital plan counts as a holder too. On a first pass no plan exists, so the capital
		// enters both as an ordinary centre and through the placeholder below, and gets two plans;
		// later either of them satisfies this test.
		if (std::none_of(m_DefendPlans.begin(), m_DefendPlans.end(),
				[centre](const CAIPlanDefend* plan) { return plan->GetProvince() == centre; }))
			newKeys.push_back(centre);
	}
	std::vector<int> obsoleteKeys;
	for (const CAIPlanDefend* plan : m_DefendPlans)
	{
		// The capital plan is kept whatever the centres are. If no centres could be chosen, every
		// other plan becomes obsolete and ends below.
		if (plan != m_CapitalPlan && !isCentre(plan->GetProvince()))
			obsoleteKeys.push_back(plan->GetProvince());
	}
	if (m_CapitalPlan == nullptr)
		newKeys.push_back(CAPITAL_KEY);
	if (newKeys.empty() && obsoleteKeys.empty())
		return;
	const CGameState* state = CGameState::GetInstance();
	std::vector<CAIPlanDefend*> removed;
	// Obsolete keys are not centres and new keys are, so a plan moved here cannot match a later
	// obsolete key and move twice.
	for (int key : obsoleteKeys)
	{
		const CProvince* from = state->FindProvince(key);
		for (CAIPlanDefend* plan : m_DefendPlans)
		{
			if (plan == m_CapitalPlan || plan->GetProvince() != key)
				continue;
			auto nearest = newKeys.end();
			int distance = FAR_AWAY;
			for (auto it = newKeys.begin(); it != newKeys.end(); ++it)
			{
				// The placeholder is no province and has no distance. If the old centre cannot be
				// found, no new one is picked and the plan is removed.
				if (*it == CAPITAL_KEY || from == nullptr)
					continue;
				const int d = WholeDistanceTo(*from, *it);
				if (d < distance)
				{
					distance = d;
					nearest = it;
				}
			}
			if (nearest != newKeys.end())
			{
				// The same plan object carries on at the new centre. Erasing the key keeps a
				// second plan from taking it and the last loop from making another plan there.
				plan->SetProvince(*nearest);
				newKeys.erase(nearest);
			}
			else
				removed.push_back(plan);
		}
	}
	// Removal waits until the loop over m_DefendPlans is done, since erasing there would
	// invalidate its iterators. Each plan leaves the list before it fails, so nothing run by Fail
	// finds it there.
	for (CAIPlanDefend* plan : removed)
	{
		std::erase(m_DefendPlans, plan);
		plan->Fail();
	}
	const CCountry* country = GetCountryTag().GetCountry();
	// Only the centres no obsolete plan could take over are left, plus the placeholder if there
	// was no capital plan.
	for (int key : newKeys)
	{
		const int province = key == CAPITAL_KEY ? (country != nullptr ? country->GetCapital() : 0) : key;
		auto* plan = new CAIPlanDefend(this, province);
		if (key == CAPITAL_KEY)
		{
			plan->SetCapitalPlan(true);
			m_CapitalPlan = plan;
		}
		// The capital flag and the parent are set before Activate, so both are in place when the
		// plan starts.
		plan->SetParent(this);
		plan->Activate();
		m_DefendPlans.push_back(plan);
	}
	// The map stores positions in m_DefendPlans, and the erasing and appending above may have
	// shifted them, so it has to be rebuilt after any such change.
	MapProvincesToPlans();
	m_Replan = false;
}

// Fills one entry for each place in the game's province list, holding an index into m_DefendPlans.
// GetPlanForProvince looks entries up by province id, so it relies on ids matching the places in
// that list.
void CAIKing::MapProvincesToPlans()
{
	const std::vector<CProvince*>& provinces = CGameState::GetInstance()->GetProvinces();
	m_ProvincePlans.assign(provinces.size(), 0);
	for (size_t i = 0; i < provinces.size(); ++i)
	{
		if (provinces[i] == nullptr)
			continue;
		int best = -1;
		int bestDistance = 0;
		for (size_t p = 0; p < m_DefendPlans.size(); ++p)
		{
			const CAIPlanDefend* plan = m_DefendPlans[p];
			if (plan == m_CapitalPlan || plan->HasQuota())
				continue;
			const int distance = provinces[i]->GetRoughDistance(plan->GetProvince());
			// On equal distance the earlier plan keeps the province.
			if (best < 0 || distance < bestDistance)
			{
				best = static_cast<int>(p);
				bestDistance = distance;
			}
		}
		// When every plan is the capital's or has the quota, best stays -1 and the province falls
		// to the first plan in the list, whichever that is.
		m_ProvincePlans[i] = std::max(best, 0);
	}
}

// Both bounds are checked because the map is empty before the first planning and after
// StopDefendPlans; the answer is then null.
CAIPlanDefend* CAIKing::GetPlanForProvince(const CProvince& province) const
{
	const int id = province.GetId();
	if (id < 0 || id >= static_cast<int>(m_ProvincePlans.size()))
		return nullptr;
	const int index = m_ProvincePlans[id];
	return index >= 0 && index < static_cast<int>(m_DefendPlans.size()) ? m_DefendPlans[index] : nullptr;
}

bool CAIKing::IsPendingUnitOfPlan(const CIdPair& id) const
{
	return std::any_of(m_DefendPlans.begin(), m_DefendPlans.end(),
		[&id](const CAIPlanDefend* plan) { return plan->IsPendingUnit(id); });
}

bool CAIKing::IsCapitalPlanShort() const
{
	return m_CapitalPlan != nullptr && m_CapitalPlan->IsShortOfRegiments();
}

int CAIKing::GetCapitalPlanRegiments() const
{
	return m_CapitalPlan != nullptr ? CountRegiments(*m_CapitalPlan->GetArmies()) : 0;
}

// Runs over a copy, so the loop stays valid if adopting units changes m_DefendPlans.
void CAIKing::TickDefendPlans()
{
	const std::vector<CAIPlanDefend*> plans = m_DefendPlans;
	for (CAIPlanDefend* plan : plans)
		plan->AdoptPendingUnits();
}

// The list, the capital pointer and the map are emptied before any plan fails, so calls back into
// the King during Fail see no plans. Plans that are not active are not failed but put directly
// among the finished objects.
void CAIKing::StopDefendPlans()
{
	std::vector<CAIPlanDefend*> plans;
	plans.swap(m_DefendPlans);
	m_CapitalPlan = nullptr;
	m_ProvincePlans.clear();
	for (CAIPlanDefend* plan : plans)
	{
		if (plan->IsActive())
			plan->Fail();
		else
			AddFinishedObject(plan);
	}
}

// The ordinary plan for the capital and the capital plan can share a centre, so more than one plan
// may match. AddArmy stands left of the || so that each active match is offered the army, even
// after one has taken it.
bool CAIKing::GiveToBasePlan(CUnit* army)
{
	const CArmy* own = army->IsArmy() ? static_cast<const CArmy*>(army) : nullptr;
	if (own == nullptr || own->GetBase() <= 0)
		return false;
	bool taken = false;
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		if (plan->GetProvince() == own->GetBase() && plan->IsActive())
			taken = plan->AddArmy(army) || taken;
	}
	return taken;
}

namespace
{
const CArea* AreaOf(const CProvince* province)
{
	return province != nullptr ? province->GetArea() : nullptr;
}

const CArea* AreaOfUnit(const CUnit* unit)
{
	return unit != nullptr ? AreaOf(unit->GetLocation()) : nullptr;
}

// The same area or one next to it.
bool IsAtOrNextTo(const CArea* area, const CArea* other)
{
	return area != nullptr && other != nullptr && (area == other || area->BordersArea(other));
}

// Men in thousands, army by army.
int CountForce(const CUnitList& armies)
{
	// Each army is rounded down on its own: two armies of 1,500 men count as 2, not 3.
	int force = 0;
	for (const CUnit* army : armies)
		force += army->GetTotalStrengthInt() / 1000;
	return force;
}

// The summed full strength (men) of the plan's sub-units, of each sub-unit type.
std::vector<float> StrengthByType(const CUnitList& armies)
{
	// The type number is the index, and the vector grows to the highest type met. Callers must
	// therefore check a type against its size; for a plan without armies it is empty.
	std::vector<float> strength;
	for (const CUnit* army : armies)
	{
		for (const CSubUnit* subUnit : army->GetSubUnits())
		{
			const int type = subUnit->GetType();
			if (type < 0)
				continue;
			if (static_cast<std::size_t>(type) >= strength.size())
				strength.resize(static_cast<std::size_t>(type) + 1, 0.0f);
			strength[static_cast<std::size_t>(type)] += static_cast<float>(subUnit->GetMaxStrengthInt());
		}
	}
	return strength;
}
}

// One balancing pass: swap regiments first, then hand out the King's armies, give the strike quota
// and, if no lead army stands by a hostile area, trim overfull plans. A pass that swapped anything
// stops there, leaving the rest to a later one.
void CAIKing::BalanceDefendPlans()
{
	if (m_DefendPlans.empty())
		return;
	if (SwapRegiments())
		return;
	const CGameState* state = CGameState::GetInstance();
	// The King's own armies: slow ones and garrisons to the capital, the others to the plan that suits them best.
	std::vector<CUnit*> armies;
	// Works on a copy because handing armies over can change m_Armies during the loop.
	for (CUnit* army : m_Armies)
		armies.push_back(army);
	const int nominal = std::max(NAI::NOMINAL_ARMY_SIZE, 1);
	for (CUnit* army : armies)
	{
		if (army->GetAgent() != this)
			continue;
		const CSubUnit* fastest = army->GetFastestSubUnit();
		const auto& subUnits = army->GetSubUnits();
		const bool garrison =
			std::any_of(subUnits.begin(), subUnits.end(), [](const CSubUnit* subUnit) { return subUnit->IsGarrison(); });
		// If even the fastest sub-unit is below the garrison speed, the whole army is slow.
		// Without a capital plan such armies are treated like the others below.
		if (m_CapitalPlan != nullptr && (garrison || (fastest != nullptr && fastest->GetSpeed() < NAI::GARRISON_SPEED)))
		{
			CUnitList alone;
			alone.PushBack(army);
			// The amount asked for is the sub-units' full strength, not their present one, so it
			// covers the whole army even after losses.
			int full = 0;
			for (const CSubUnit* subUnit : subUnits)
				full += subUnit->GetMaxStrengthInt();
			m_CapitalPlan->TakeStrengthFrom(alone, full);
			continue;
		}
		const CProvince* location = army->GetLocation();
		const CArea* area = location != nullptr ? location->GetArea() : nullptr;
		// The sub-unit types the army has.
		std::vector<int> types;
		// Each type is listed once; a repeated one would count the plan's men of that type twice
		// in the score.
		for (const CSubUnit* subUnit : subUnits)
		{
			if (std::find(types.begin(), types.end(), subUnit->GetType()) == types.end())
				types.push_back(subUnit->GetType());
		}
		CAIPlanDefend* best = nullptr;
		int bestRoom = 0;
		float bestScore = 1000000.0f;
		for (CAIPlanDefend* plan : m_DefendPlans)
		{
			const CProvince* centre = state->FindProvince(plan->GetProvince());
			if (plan == m_CapitalPlan || centre == nullptr || plan->HasQuota() || location == nullptr)
				continue;
			// Supply counted in regiments, each regiment weighing one.
			const int cap = std::min(nominal, HomeSupplyRegiments(*centre));
			const int held = CountRegiments(*plan->GetArmies());
			// A plan at its supply limit or at the nominal size is out, so bestRoom is at least 1
			// whenever a plan is found.
			if (held >= cap)
				continue;
			const float distance = static_cast<float>(WholeDistanceTo(*location, plan->GetProvince()));
			const CArea* home = centre->GetArea();
			float score;
			// The lowest score wins. Near the plan's home, its size and the men of types the army
			// already has count against it. With a nominal size of 10, distance 200 and 10,000
			// men, 4,000 of them of shared types, the score is 0.2 + 500 + 200 = 700.2, halved if
			// the army stands in a province mapped to the plan. Away from home the same distance
			// scores 3,000.
			if (area != nullptr && home != nullptr && (area == home || area->BordersArea(home)))
			{
				const std::vector<float> byType = StrengthByType(*plan->GetArmies());
				float total = 0.0f;
				for (float strength : byType)
					total += strength;
				float shared = 0.0f;
				for (int type : types)
				{
					if (type >= 0 && static_cast<std::size_t>(type) < byType.size())
						shared += byType[static_cast<std::size_t>(type)];
				}
				score = distance * static_cast<float>(nominal) / 10000.0f + 0.05f * total + 0.05f * shared;
				if (GetPlanForProvince(*location) == plan)
					score *= 0.5f;
			}
			else
				score = distance * 10.0f + 1000.0f;
			if (score < bestScore)
			{
				bestScore = score;
				best = plan;
				bestRoom = cap - held;
			}
		}
		// Without a plan that has room the army stays with the King, and the flag makes the
		// defence be planned again soon.
		if (best != nullptr)
		{
			// The room in regiments, at the army's own strength a regiment: a large army passes only in part.
			const int regiments = std::max(army->GetNumSubUnits(), 1);
			// With room for 3 regiments and an army of 6 holding 5,400 men, a regiment counts as
			// 900, so 2,700 men are asked for.
			CUnitList alone;
			alone.PushBack(army);
			best->TakeStrengthFrom(alone, bestRoom * std::max(army->GetTotalStrengthInt() / regiments, 1));
		}
		else
			m_Replan = true;
	}
	// The result tells whether a lead army stands next to hostile land, not whether a plan got the
	// quota. While one does, no plan is trimmed.
	const bool threatened = GiveStrikeQuota();
	if (!threatened)
		TrimDefendPlans();
}

// Looks for two armies that each stand near the other plan's home and trades equal numbers of
// regiments between their plans, which saves both the march back. Armies that took part are kept
// in processed and are not used again in the same pass.
bool CAIKing::SwapRegiments()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr || country->GetAreas().size() <= 1)
		return false;
	const CGameState* state = CGameState::GetInstance();
	const int nominal = std::max(NAI::NOMINAL_ARMY_SIZE, 1);
	std::vector<CUnit*> processed;
	const std::vector<CAIPlanDefend*> plans = m_DefendPlans;
	for (CAIPlanDefend* plan : plans)
	{
		if (plan == m_CapitalPlan)
			continue;
		const CArea* home = AreaOf(state->FindProvince(plan->GetProvince()));
		const bool homeThreatened = home != nullptr && home->HasHostileNeighbour(true);
		// Copied, since taking regiments can change the plan's army list during the loop.
		for (CUnit* away : plan->GetArmies()->ToVector())
		{
			const CArea* area = AreaOfUnit(away);
			// Sub-units already leaving on a posted transfer are not counted, so they cannot be
			// promised twice.
			const int regiments = CountStayingSubUnits(*away);
			if (area == nullptr || IsAtOrNextTo(area, home) || VectorContains(processed, away) || regiments <= 0)
				continue;
			int left = regiments;
			// Swap with armies of other plans standing near this plan's home while their home is near here.
			for (CAIPlanDefend* other : plans)
			{
				if (other == plan || other == m_CapitalPlan || left <= 0)
					continue;
				const CArea* otherHome = AreaOf(state->FindProvince(other->GetProvince()));
				for (CUnit* stranger : other->GetArmies()->ToVector())
				{
					if (left <= 0)
						break;
					const CArea* at = AreaOfUnit(stranger);
					int count = CountStayingSubUnits(*stranger);
					if (at == nullptr || IsAtOrNextTo(at, otherHome) || !IsAtOrNextTo(at, home) ||
						!IsAtOrNextTo(area, otherHome) || VectorContains(processed, stranger) || count <= 0)
						continue;
					// Taking fewer regiments than the stranger has means splitting it, which is
					// not done in combat or retreat; taking all of it is allowed. The test on the
					// plan's own army below follows the same rule.
					if (count > left)
					{
						if (stranger->IsInCombat() || stranger->IsRetreating())
							continue;
						count = left;
					}
					if (count < regiments && (away->IsInCombat() || away->IsRetreating()))
						continue;
					// Both plans give and receive the same number, so neither changes in size. An
					// army of 8 meeting a stranger of 5 swaps 5 and has 3 left for the next match.
					plan->TakeRegimentsFromArmy(stranger, count);
					other->TakeRegimentsFromArmy(away, count);
					left -= count;
					processed.push_back(stranger);
				}
			}
			// What is left goes to a plan at home there, unless this plan's own home is threatened.
			if (left > 0 && !homeThreatened)
			{
				for (CAIPlanDefend* other : plans)
				{
					if (other == plan || other == m_CapitalPlan || left <= 0)
						continue;
					const CProvince* centre = state->FindProvince(other->GetProvince());
					if (centre == nullptr || !IsAtOrNextTo(centre->GetArea(), area))
						continue;
					// Room is negative for an overfull plan; the check on count then skips it.
					const int room = std::min(nominal, HomeSupplyRegiments(*centre)) - CountRegiments(*other->GetArmies());
					const int count = std::min(left, room);
					if (count > 0)
					{
						other->TakeRegimentsFromArmy(away, count);
						left -= count;
					}
				}
			}
			if (left != regiments)
				processed.push_back(away);
		}
	}
	return !processed.empty();
}

void CAIKing::TrimDefendPlans()
{
	const CGameState* state = CGameState::GetInstance();
	const int nominal = std::max(NAI::NOMINAL_ARMY_SIZE, 1);
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		const CProvince* centre = state->FindProvince(plan->GetProvince());
		const CUnit* lead = plan->GetFirstArmy();
		if (plan == m_CapitalPlan || centre == nullptr || lead == nullptr)
			continue;
		// The plan counts as at home by where its lead army is heading or, without a destination,
		// where it stands. A plan on its way elsewhere keeps its excess.
		const int goal = lead->GetAIDestination() != 0 ? lead->GetAIDestination()
													   : (lead->GetLocation() != nullptr ? lead->GetLocation()->GetId() : 0);
		const int cap = std::min(HomeSupplyRegiments(*centre), nominal);
		// Thousands of men are set against a limit in regiments, so a regiment is taken as 1,000
		// men. With a supply limit of 12, a nominal size of 10 and one army of 13,400 men, the
		// excess is 13 - 10 = 3.
		int excess = CountForce(*plan->GetArmies()) - cap;
		if (goal != plan->GetProvince() || excess <= 0)
			continue;
		// Other plans with room take what they can.
		for (CAIPlanDefend* other : m_DefendPlans)
		{
			const CProvince* home = state->FindProvince(other->GetProvince());
			if (other == plan || other == m_CapitalPlan || home == nullptr || excess <= 0)
				continue;
			const int room = std::min(HomeSupplyRegiments(*home), nominal) - CountForce(*other->GetArmies());
			if (room <= 0)
				continue;
			// The request is made in men and what was taken is turned back into thousands, so the
			// excess falls by what was really handed over, not by what was asked.
			excess -= other->TakeStrengthFrom(*plan->GetArmies(), std::min(excess, room) * 1000) / 1000;
		}
		// The rest goes back to the King, the last armies first.
		const std::vector<CUnit*> armies = plan->GetArmies()->ToVector();
		for (auto it = armies.rbegin(); it != armies.rend() && excess > 0; ++it)
		{
			CUnit* army = *it;
			// The list was copied after the other plans took their part; armies that now answer to
			// another agent are passed over.
			if (army->GetAgent() != plan)
				continue;
			int regiments = CountStayingSubUnits(*army);
			if (regiments > excess)
			{
				// The army keeps the excess and goes; the rest stays with the plan as a new army.
				plan->TrimArmy(army, excess);
				regiments = excess;
			}
			OfferUnit(this, army);
			excess -= regiments;
		}
		return;
	}
}

bool CAIKing::GiveStrikeQuota()
{
	// The areas where the plans' lead armies stand that border a hostile area.
	std::vector<const CArea*> threatened;
	for (const CAIPlanDefend* plan : m_DefendPlans)
	{
		const CArea* area = plan->GetFirstArmyArea();
		if (area != nullptr && std::find(threatened.begin(), threatened.end(), area) == threatened.end() &&
			area->HasHostileNeighbour(true))
			threatened.push_back(area);
	}
	if (m_DefendPlans.size() < 2)
		return !threatened.empty();
	// The quota is also limited by the number of plans: a stored quota of 30 with 6 plans gives 6.
	const int quota = std::min(m_StrikeQuota, static_cast<int>(m_DefendPlans.size()));
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		// A plan that already strikes keeps the role and only gets the new figure, which can be 0.
		// This is why the check for an empty quota comes after this loop.
		if (plan != m_CapitalPlan && plan->HasQuota())
		{
			plan->SetQuota(quota);
			return !threatened.empty();
		}
	}
	if (quota <= 0)
		return !threatened.empty();
	CAIPlanDefend* best = nullptr;
	float bestScore = 0.0f;
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		if (plan == m_CapitalPlan || plan->GetTarget() != 0)
			continue;
		const int armies = plan->GetArmies()->GetCount();
		// Few armies and a small lead army make a plan more suitable. One army of 10 regiments
		// scores 100 + 100 = 200, or 1,200 when it stands in a threatened area; a plan without
		// armies scores 110.
		float score = armies > 0 ? 100.0f / static_cast<float>(armies) : 110.0f;
		if (const CUnit* lead = plan->GetFirstArmy(); lead != nullptr && lead->GetNumSubUnits() > 0)
			score += 1000.0f / static_cast<float>(lead->GetNumSubUnits());
		const CArea* area = plan->GetFirstArmyArea();
		if (area != nullptr && std::find(threatened.begin(), threatened.end(), area) != threatened.end())
			score += 1000.0f;
		if (score > bestScore)
		{
			bestScore = score;
			best = plan;
		}
	}
	if (best != nullptr)
		best->SetQuota(quota);
	return !threatened.empty();
}

// Threatened areas and the plans sent there

void CAIKing::CollectThreatenedAreas(int limit, std::vector<SThreatenedArea>& entries) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = state->FindProvince(country->GetCapital());
	const CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	const CCountryAI& memory = country->GetCountryAI();
	for (const CCountryTag& enemyTag : m_Enemies)
	{
		const CCountry* enemy = enemyTag.IsValid() ? enemyTag.GetCountry() : nullptr;
		if (enemy == nullptr || !IsHostile(enemyTag))
			continue;
		const CProvince* enemyCapital = state->FindProvince(enemy->GetCapital());
		for (const CArea* area : enemy->GetAreas())
		{
			if (area == nullptr || area->GetProvinces().empty())
				continue;
			// For rebels, only areas whose first province belongs to the country are looked at.
			if (enemyTag.IsRebel() && area->GetProvinces().front()->GetOwner().GetIndex() != GetCountryTag().GetIndex())
				continue;
			int weight = 0;
			CProvince* target = nullptr;
			// The target is the last province in the area's list that the country or a hostile one
			// owns; the weight is the highest conquest wish among all its provinces.
			for (CProvince* province : area->GetProvinces())
			{
				weight = std::max(weight, memory.GetConquerWish(province->GetId()));
				const CCountryTag owner = province->GetOwner();
				if (owner.GetIndex() == GetCountryTag().GetIndex() || IsHostile(owner))
					target = province;
			}
			if (target == nullptr)
				continue;
			std::vector<CUnit*> hostile;
			std::vector<CUnit*> own;
			CollectArmiesAround(*area, hostile, own);
			int hostileStrength = 0;
			for (const CUnit* unit : hostile)
				hostileStrength += unit->GetTotalStrengthInt();
			// The men are summed before dividing, so two armies of 1,500 count as 3 here, unlike
			// in CountForce.
			hostileStrength /= 1000;
			int ownStrength = 0;
			for (const CUnit* unit : own)
				ownStrength += unit->GetTotalStrengthInt();
			ownStrength /= 1000;
			if (limit < 1)
			{
				// Plans already on their way there count as ours.
				for (const CAIPlanDefend* plan : m_DefendPlans)
				{
					const CProvince* goal = state->FindProvince(plan->GetTarget());
					const CArea* goalArea = goal != nullptr ? goal->GetArea() : nullptr;
					// Total strength is fixed-point men, so dividing the raw value by 1,000,000
					// gives thousands, the unit of ownStrength.
					if (goalArea != nullptr && (goalArea == area || goalArea->BordersArea(area)))
						ownStrength += const_cast<CAIPlanDefend*>(plan)->GetArmies()->GetTotalStrength().GetRaw() / 1000000;
				}
			}
			else if (limit < hostileStrength)
				continue;
			// Twice the hostile strength is enough: 20 against 10 drops the area, 19 against 10
			// keeps it. With no own strength the area stays listed even if nobody hostile is
			// there.
			if (ownStrength > 0 && ownStrength >= 2 * hostileStrength)
				continue;
			int score = area->GetProvinceCount() - hostileStrength / 1000;
			if (enemyCapital != nullptr && enemyCapital->GetArea() == area)
				score += 10;
			// Land at or next to the country's own capital area weighs ten times as much as the
			// enemy's capital.
			if (capitalArea != nullptr && (capitalArea == area || capitalArea->BordersArea(area)))
				score += 100;
			score += weight;
			if (enemyTag.IsRebel())
				score += 100;
			entries.push_back({target, score, ownStrength, hostileStrength});
		}
	}
}

namespace
{
// The sort is stable, so areas with equal scores keep the order in which they were collected.
void SortByScore(std::vector<CAIKing::SThreatenedArea>& entries)
{
	std::stable_sort(entries.begin(), entries.end(),
		[](const CAIKing::SThreatenedArea& a, const CAIKing::SThreatenedArea& b) { return a.score > b.score; });
}

// The province's controller is hostile, or it is ours in an area bordering hostile land.
bool IsContested(const CAIKing& king, const CProvince& province)
{
	const CCountryTag held = province.GetEffectiveController();
	if (king.IsHostile(held))
		return true;
	const CArea* area = province.GetArea();
	return held.GetIndex() == king.GetCountryTag().GetIndex() && area != nullptr && area->HasHostileNeighbour(true);
}

constexpr std::size_t MAX_THREATENED_AREAS = 32;
}

// Goes through the areas by falling score, gathers the plans able to go to each, and sets their
// targets if their joint strength gives fair odds. Without threatened areas, and only in peace,
// own areas bordering the first war target are used instead.
void CAIKing::DirectDefendPlans()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr || m_DefendPlans.empty())
		return;
	const CGameState* state = CGameState::GetInstance();
	std::vector<SThreatenedArea> entries;
	// The negative limit counts plans already heading for an area as own strength, so an area they
	// cover well enough draws no more of them.
	CollectThreatenedAreas(-1, entries);
	SortByScore(entries);
	if (entries.empty() && !m_WarTargets.empty() && !country->IsAtWar())
	{
		// In peace: the plans that stand nowhere near the first war target's border get ready there.
		const CCountry* target = m_WarTargets.front().country.IsValid() ? m_WarTargets.front().country.GetCountry() : nullptr;
		const CProvince* targetCapital = target != nullptr ? state->FindProvince(target->GetCapital()) : nullptr;
		for (const CArea* area : target != nullptr ? target->GetAreas() : std::vector<CArea*>())
		{
			if (area == nullptr)
				continue;
			for (const CArea::SLink& link : area->GetLinks())
			{
				const CArea* border = link.area;
				if (border == nullptr || border->GetProvinces().empty() ||
					border->GetController().GetIndex() != GetCountryTag().GetIndex())
					continue;
				for (const CAIPlanDefend* plan : m_DefendPlans)
				{
					const CProvince* goal = state->FindProvince(plan->GetTarget());
					const CProvince* centre = state->FindProvince(plan->GetProvince());
					if (plan->GetFirstArmyArea() == border || (goal != nullptr && goal->GetArea() == border) ||
						(centre != nullptr && centre->GetArea() == border))
						break;
					int score = border->GetProvinceCount() + area->GetProvinceCount();
					if (targetCapital != nullptr && targetCapital->GetArea() == area)
						score += 10;
					// Both strengths are 0, so the odds test below passes as soon as the
					// candidates bring 1,000 men together.
					entries.push_back({border->GetProvinces().front(), score, 0, 0});
				}
			}
		}
		SortByScore(entries);
	}
	struct SCandidate
	{
		CAIPlanDefend* plan;
		int strength;
		int distance;
	};
	for (std::size_t index = 0; index < entries.size() && index < MAX_THREATENED_AREAS; ++index)
	{
		const SThreatenedArea& entry = entries[index];
		const CArea* targetArea = entry.target != nullptr ? entry.target->GetArea() : nullptr;
		if (targetArea == nullptr)
			continue;
		std::vector<SCandidate> candidates;
		int strength = 0;
		for (CAIPlanDefend* plan : m_DefendPlans)
		{
			if (plan == m_CapitalPlan)
				continue;
			const CProvince* goal = state->FindProvince(plan->GetTarget());
			// A plan bound for a contested province is left alone, which also protects targets set
			// for higher-scoring areas earlier in this loop.
			if (goal != nullptr && IsContested(*this, *goal))
				continue;
			if (!plan->IsOutsideLandingAreas(*entry.target))
				continue;
			const CUnit* lead = plan->GetFirstArmy();
			const CProvince* location = lead != nullptr ? lead->GetLocation() : nullptr;
			if (location == nullptr || IsHostile(location->GetController()))
				continue;
			if (plan->IsEvading() && IsHostile(entry.target->GetEffectiveController()))
				continue;
			const CArea* leadArea = location->GetArea();
			// A plan whose lead army is in or next to the area needs no order to go there.
			if (leadArea != nullptr && (leadArea == targetArea || leadArea->BordersArea(targetArea)))
				continue;
			if (CountRegiments(*plan->GetArmies()) < 1 || !plan->IsAreaQuiet())
				continue;
			const CProvince* landing = plan->PickAreaProvince(targetArea);
			if (landing == nullptr)
				continue;
			int needed = 0;
			int usable = 0;
			bool reachable;
			if (plan->CanShipTo(landing, needed, usable))
			{
				reachable = true;
				// Shipping to land the country does not own is limited to 500 between the nearest
				// ports of the two areas. If either has no port, nearest keeps its large start
				// value and the plan is ruled out; marching is tried only when shipping is
				// impossible.
				if (leadArea != nullptr && landing->GetOwner().GetIndex() != GetCountryTag().GetIndex())
				{
					float nearest = 1000000.0f;
					for (const CProvince* from : landing->GetArea()->GetPorts())
					{
						for (const CProvince* to : leadArea->GetPorts())
							nearest = std::min(nearest, from->GetDistanceTo(*to).ToFloat());
					}
					reachable = nearest <= 500.0f;
				}
			}
			else
				reachable = plan->CanMarchTo(landing);
			if (!reachable)
				continue;
			const int force = plan->GetArmies()->GetTotalStrength().GetRaw() / 1000000;
			candidates.push_back({plan, force, WholeDistanceTo(*location, landing->GetId())});
			strength += force;
		}
		if (candidates.empty())
			continue;
		std::stable_sort(candidates.begin(), candidates.end(),
			[](const SCandidate& a, const SCandidate& b) { return a.distance < b.distance; });
		// Goes ahead only if twice the joint strength exceeds the hostile one: own 3 and
		// candidates 5 are enough against 15 but not against 16. The strength is that of all
		// candidates, and each of them is then given its order.
		if (2 * (entry.own + strength) <= entry.hostile)
			continue;
		// A friendly area next to the target with a port to land in.
		const CProvince* port = nullptr;
		// Only the first linked area the country has access to is considered; if it has no port,
		// port stays null and the plans are sent straight to the landing province.
		for (const CArea::SLink& link : targetArea->GetLinks())
		{
			if (link.area == nullptr || !country->HasAccessTo(link.area->GetController(), true))
				continue;
			if (!link.area->GetPorts().empty())
				port = link.area->GetPorts().front();
			break;
		}
		for (const SCandidate& candidate : candidates)
		{
			const CProvince* landing = candidate.plan->PickAreaProvince(targetArea);
			if (landing == nullptr)
				continue;
			// Plans that can march go directly to the landing province, the others to a province
			// in the friendly port's area. If that area offers none, the plan keeps its present
			// target.
			if (port != nullptr && !candidate.plan->CanMarchTo(landing))
			{
				const CProvince* byPort = candidate.plan->PickAreaProvince(port->GetArea());
				if (byPort != nullptr)
					candidate.plan->SetTarget(byPort->GetId(), true);
			}
			else
				candidate.plan->SetTarget(landing->GetId(), false);
		}
	}
}

// Measures from the lead army's location, not from the plan's centre, so plans without an army are
// passed over. The capital plan takes part here; on equal distance the earlier plan wins.
CAIPlanDefend* CAIKing::FindNearestDefendPlan(const CProvince& province) const
{
	CAIPlanDefend* best = nullptr;
	int bestDistance = 0;
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		const CUnit* lead = plan->GetFirstArmy();
		if (plan->HasQuota() || lead == nullptr || lead->GetLocation() == nullptr)
			continue;
		const int distance = province.GetRoughDistance(lead->GetLocation()->GetId());
		if (best == nullptr || distance < bestDistance)
		{
			best = plan;
			bestDistance = distance;
		}
	}
	return best;
}

// Lets plans bound for contested targets go first: one of them still short of transports or not
// yet under way holds back a plan whose own target is uncontested.
bool CAIKing::AreContestedTargetsReady(const CAIPlanDefend& plan) const
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* own = state->FindProvince(plan.GetTarget());
	if (own != nullptr && IsContested(*this, *own))
		return true;
	for (CAIPlanDefend* other : m_DefendPlans)
	{
		if (other == &plan)
			continue;
		const CProvince* goal = state->FindProvince(other->GetTarget());
		if (goal == nullptr || !IsContested(*this, *goal))
			continue;
		int capacity = 0;
		for (const CUnit* navy : *other->GetNavies())
			capacity += navy->GetTransportCapacity();
		// Transport capacity is set against thousands of men: a capacity of 7 for 8,000 men means
		// not ready.
		if (capacity < CountForce(*other->GetArmies()))
			return false;
		if (const CUnit* lead = other->GetFirstArmy())
		{
			// The lead army must be moving and have exactly the target as its destination. A plan
			// without a lead army passes this step.
			if (!lead->IsMoving() || lead->GetDestination() != goal)
				return false;
		}
	}
	return true;
}
