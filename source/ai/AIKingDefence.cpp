// The King's defence planning: the centres its DEFEND plans hold, the strike quota, and the hand-over of its
// armies to the plans.
#include "ai/AIKing.h"

#include "ai/AIPlanDefend.h"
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

int WholeDistance(const CProvince& from, int to)
{
	return from.GetDistance(to).GetRaw() / 1000;
}

// The home supply limit in regiments.
int HomeSupplyRegiments(const CProvince& province)
{
	return province.GetHomeSupplyLimit().GetRaw() / 1000;
}

bool IsUnowned(const CCountryTag& owner)
{
	return !owner.IsValid() || owner.GetText() == "XXX";
}

int CountRegiments(CUnitList& armies)
{
	int regiments = 0;
	for (const CUnit* army : armies)
		regiments += army->GetNumSubUnits();
	return regiments;
}
}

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
	int controlled = 0;
	for (const CProvince* province : state->GetProvinces())
	{
		if (province != nullptr && province->GetController().GetIndex() == own)
			++controlled;
	}
	const int owned = static_cast<int>(country->GetOwnedProvinces().size());
	int need = occupied > 0 ? occupied / 10 : 0;
	const int foreign = controlled - owned + occupied;
	if (foreign > 0)
	{
		const int share = std::max(owned * 20 / (owned + 20), 5);
		need += foreign / share;
	}
	const int target = 15 * need;
	if (m_StrikeQuota < target)
		++m_StrikeQuota;
	else if (m_StrikeQuota > target)
		--m_StrikeQuota;
}

std::vector<int> CAIKing::ChooseDefenceCentres(int force, int extra) const
{
	std::vector<int> centres;
	const CCountry* country = GetCountryTag().GetCountry();
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = country != nullptr ? state->FindProvince(country->GetCapital()) : nullptr;
	if (capital == nullptr)
		return centres;
	const int nominal = std::max(NAI::NOMINAL_ARMY_SIZE, 1);
	centres.push_back(capital->GetId());
	force -= std::min(std::abs(HomeSupplyRegiments(*capital)), nominal);
	const int own = GetCountryTag().GetIndex();
	while (force > 0 || extra > 0)
	{
		int best = -10000;
		const CProvince* choice = nullptr;
		int choiceCost = 0;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = state->FindProvince(id);
			if (province == nullptr || std::find(centres.begin(), centres.end(), id) != centres.end())
				continue;
			int score = province->IsOwnedPort() ? 5 : 0;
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
			if (neighbours.empty())
				score -= 5;
			if (!ownNeighbour)
				score -= 2;
			if (unowned)
				score -= 1;
			if (foreign)
				score += 5;
			int nearest = FAR_AWAY;
			for (int centre : centres)
				nearest = std::min(nearest, WholeDistance(*province, centre));
			score += std::abs(nearest - 500) / -30;
			if (score > best)
			{
				best = score;
				choice = province;
				choiceCost = std::min(HomeSupplyRegiments(*province), nominal);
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

void CAIKing::PlanDefence()
{
	UpdateStrikeQuota();
	m_ExtraCentres = m_StrikeQuota > 0 ? 1 : 0;
	const std::vector<int> centres = ChooseDefenceCentres(GetArmyForce(), m_ExtraCentres);
	const auto isCentre = [&centres](int province) {
		return std::find(centres.begin(), centres.end(), province) != centres.end();
	};
	std::vector<int> newKeys;
	for (int centre : centres)
	{
		if (std::none_of(m_DefendPlans.begin(), m_DefendPlans.end(),
				[centre](const CAIPlanDefend* plan) { return plan->GetProvince() == centre; }))
			newKeys.push_back(centre);
	}
	std::vector<int> obsoleteKeys;
	for (const CAIPlanDefend* plan : m_DefendPlans)
	{
		if (plan != m_CapitalPlan && !isCentre(plan->GetProvince()))
			obsoleteKeys.push_back(plan->GetProvince());
	}
	if (m_CapitalPlan == nullptr)
		newKeys.push_back(CAPITAL_KEY);
	if (newKeys.empty() && obsoleteKeys.empty())
		return;
	const CGameState* state = CGameState::GetInstance();
	std::vector<CAIPlanDefend*> removed;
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
				if (*it == CAPITAL_KEY || from == nullptr)
					continue;
				const int d = WholeDistance(*from, *it);
				if (d < distance)
				{
					distance = d;
					nearest = it;
				}
			}
			if (nearest != newKeys.end())
			{
				plan->SetProvince(*nearest);
				newKeys.erase(nearest);
			}
			else
				removed.push_back(plan);
		}
	}
	for (CAIPlanDefend* plan : removed)
	{
		std::erase(m_DefendPlans, plan);
		plan->Fail();
	}
	const CCountry* country = GetCountryTag().GetCountry();
	for (int key : newKeys)
	{
		const int province = key == CAPITAL_KEY ? (country != nullptr ? country->GetCapital() : 0) : key;
		auto* plan = new CAIPlanDefend(this, province);
		if (key == CAPITAL_KEY)
		{
			plan->SetCapitalPlan(true);
			m_CapitalPlan = plan;
		}
		plan->SetParent(this);
		plan->Activate();
		m_DefendPlans.push_back(plan);
	}
	MapProvincesToPlans();
	m_Replan = false;
}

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
			if (best < 0 || distance < bestDistance)
			{
				best = static_cast<int>(p);
				bestDistance = distance;
			}
		}
		m_ProvincePlans[i] = std::max(best, 0);
	}
}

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

void CAIKing::TickDefendPlans()
{
	const std::vector<CAIPlanDefend*> plans = m_DefendPlans;
	for (CAIPlanDefend* plan : plans)
		plan->AdoptPendingUnits();
}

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

void CAIKing::BalanceDefendPlans()
{
	if (m_DefendPlans.empty())
		return;
	const CGameState* state = CGameState::GetInstance();
	// The King's own armies: slow ones and garrisons to the capital, the others to the plan that suits them best.
	std::vector<CUnit*> armies;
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
		if (m_CapitalPlan != nullptr && (garrison || (fastest != nullptr && fastest->GetSpeed() < NAI::GARRISON_SPEED)))
		{
			m_CapitalPlan->AddArmy(army);
			continue;
		}
		const CProvince* location = army->GetLocation();
		const CArea* area = location != nullptr ? location->GetArea() : nullptr;
		CAIPlanDefend* best = nullptr;
		float bestScore = 1000000.0f;
		for (CAIPlanDefend* plan : m_DefendPlans)
		{
			const CProvince* centre = state->FindProvince(plan->GetProvince());
			if (plan == m_CapitalPlan || centre == nullptr || plan->HasQuota() || location == nullptr)
				continue;
			const int cap = std::min(nominal, HomeSupplyRegiments(*centre));
			const int held = CountRegiments(*plan->GetArmies());
			if (held >= cap)
				continue;
			const float distance = static_cast<float>(WholeDistance(*location, plan->GetProvince()));
			const CArea* home = centre->GetArea();
			float score;
			if (area != nullptr && home != nullptr && (area == home || area->BordersArea(home)))
			{
				score = distance * static_cast<float>(nominal) / 10000.0f +
						0.05f * static_cast<float>(plan->GetArmies()->GetTotalStrength().GetRaw()) / 1000.0f;
				if (GetPlanForProvince(*location) == plan)
					score *= 0.5f;
			}
			else
				score = distance * 10.0f + 1000.0f;
			if (score < bestScore)
			{
				bestScore = score;
				best = plan;
			}
		}
		if (best != nullptr)
			best->AddArmy(army);
		else
			m_Replan = true;
	}
	GiveStrikeQuota();
}

void CAIKing::GiveStrikeQuota()
{
	if (m_DefendPlans.size() < 2)
		return;
	// The areas where the plans' lead armies stand that border a hostile area.
	std::vector<const CArea*> threatened;
	for (const CAIPlanDefend* plan : m_DefendPlans)
	{
		const CArea* area = plan->GetFirstArmyArea();
		if (area != nullptr && std::find(threatened.begin(), threatened.end(), area) == threatened.end() &&
			area->HasHostileNeighbour(true))
			threatened.push_back(area);
	}
	const int quota = std::min(m_StrikeQuota, static_cast<int>(m_DefendPlans.size()));
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		if (plan != m_CapitalPlan && plan->HasQuota())
		{
			plan->SetQuota(quota);
			return;
		}
	}
	if (quota <= 0)
		return;
	CAIPlanDefend* best = nullptr;
	float bestScore = 0.0f;
	for (CAIPlanDefend* plan : m_DefendPlans)
	{
		if (plan == m_CapitalPlan || plan->GetTarget() != 0)
			continue;
		const int armies = plan->GetArmies()->GetCount();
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
}

// Threatened areas and the plans sent there

void CAIKing::CollectThreatenedAreas(int limit, std::vector<SThreatenedArea>& entries) const
{
	(void)limit;
	(void)entries;
}

void CAIKing::DirectDefendPlans()
{
}

CAIPlanDefend* CAIKing::FindNearestDefendPlan(const CProvince& province) const
{
	(void)province;
	return nullptr;
}

bool CAIKing::AreContestedTargetsReady(const CAIPlanDefend& plan) const
{
	(void)plan;
	return true;
}
