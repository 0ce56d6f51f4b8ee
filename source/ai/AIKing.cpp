/*
 * Heads the agent tree of one computer-run country and shares out its units, provinces, manpower
 * and money. Activate claims the provinces, creates the child agents, subscribes to events and
 * assigns the units. New resources mostly just raise a flag in m_Pending, and Tick calls
 * DistributeResource for each kind after the children and defence plans have run. Think refreshes
 * the enemy lists, war targets and unit holders, then deletes the objects parked in m_Finished,
 * which is the only place besides the destructor where those are freed.
 */
#include "ai/AIKing.h"

#include "ai/AIAdmiral.h"
#include "ai/AIBuildingAgent.h"
#include "ai/AIDiplomacyAgent.h"
#include "ai/AIPlanBuildArmy.h"
#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIPlan.h"
#include "ai/AIPlanDefend.h"
#include "ai/CountryAI.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/DisbandUnitCommand.h"
#include "military/Navy.h"

#include <algorithm>

namespace
{
// The rows the King listens to, in the order it subscribes.
constexpr int KING_ROWS[] = {CAIEventTable::ROW_WAR_JOINED, CAIEventTable::ROW_WAR_LEFT,
	CAIEventTable::ROW_PROVINCE_OWNER_CHANGED, 18, CAIEventTable::ROW_ARMY_CREATED, CAIEventTable::ROW_NAVY_CREATED};

// A unit without sub-units still counts while it retreats or fights.
bool IsUsableUnit(const CUnit& unit)
{
	return unit.GetNumSubUnits() > 0 || unit.IsRetreating() || unit.IsInCombat();
}

// A copy of the country's unit list, to walk while units change hands.
std::vector<CUnit*> UnitsOf(CCountry& country)
{
	std::vector<CUnit*> units;
	for (CUnit* unit : country.GetUnits())
		units.push_back(unit);
	return units;
}

bool OwnsPort(const CCountry& country)
{
	const CGameState* state = CGameState::GetInstance();
	return std::any_of(country.GetOwnedProvinces().begin(), country.GetOwnedProvinces().end(), [state](int id) {
		const CProvince* province = state->FindProvince(id);
		return province != nullptr && province->IsOwnedPort();
	});
}
}

CAIKing::CAIKing(const CCountryTag& country) : CAIAgent(country)
{
}

CAIKing::~CAIKing()
{
	// The plans point back at requests owned by these queues, so each link is cut before clearing
	// the queue frees the request.
	for (std::list<std::unique_ptr<CAIRequest>>& queue : m_Queues)
	{
		for (const std::unique_ptr<CAIRequest>& request : queue)
		{
			if (CAIPlan* plan = request->GetPlan())
				plan->SetRequest(request->GetKind(), nullptr);
		}
		queue.clear();
	}
	for (CAIPlanDefend* plan : m_DefendPlans)
		delete plan;
	m_DefendPlans.clear();
	for (CAIAgent* object : m_Finished)
		delete object;
	m_Finished.clear();
	// The King may outlive the game state, so it is not created here just for the cleanup. All
	// provinces are searched rather than the King's own list, because a lost province leaves that
	// list without its claim being reset.
	if (const CGameState* state = CGameState::GetInstanceIfCreated())
	{
		for (CProvince* province : state->GetProvinces())
		{
			if (province != nullptr && province->GetAIClaim() == this)
				province->SetAIClaim(nullptr);
		}
	}
}

// Money

int CAIKing::GetTreasuryWish() const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return 0;
	const CCountryAI& memory = country->GetCountryAI();
	// Spending counts only against the evaluation it was made under. With a wish of 300 and 120
	// spent the result is 180; once a new evaluation sets the wish to 250, the dates differ and
	// the full 250 is returned, even before the old sum is reset.
	const int spent = memory.GetLastEvaluation().GetHours() == m_TreasuryWishDate ? m_TreasuryWishSpent : 0;
	return memory.GetTreasuryWish() - spent;
}

void CAIKing::SpendTreasuryWish(int amount)
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const int32_t evaluated = country->GetCountryAI().GetLastEvaluation().GetHours();
	if (evaluated != m_TreasuryWishDate)
	{
		m_TreasuryWishDate = evaluated;
		m_TreasuryWishSpent = 0;
	}
	m_TreasuryWishSpent += amount;
}

// War targets

void CAIKing::AddWarTarget(const CCountryTag& country, float score)
{
	// A default tag stands for no country and is never made a target.
	if (country.GetIndex() == CCountryTag().GetIndex())
		return;
	for (SWarTarget& target : m_WarTargets)
	{
		if (target.country.GetIndex() == country.GetIndex())
			target.score = score;
	}
	m_WarTargets.push_back({country, score});
}

bool CAIKing::IsWarTarget(int index) const
{
	return std::any_of(m_WarTargets.begin(), m_WarTargets.end(),
		[index](const SWarTarget& target) { return target.country.GetIndex() == index; });
}

void CAIKing::RemoveWarTarget(int index)
{
	const auto found = std::find_if(m_WarTargets.begin(), m_WarTargets.end(),
		[index](const SWarTarget& target) { return target.country.GetIndex() == index; });
	if (found != m_WarTargets.end())
		m_WarTargets.erase(found);
}

// The tree

template <class Agent>
Agent* CAIKing::Create()
{
	Agent* agent = new Agent(this);
	// The agent is linked to its parent and into the tree before Activate runs, so its activation
	// can already rely on both.
	agent->SetParent(this);
	AddChild(agent);
	agent->Activate();
	return agent;
}

void CAIKing::Activate()
{
	const CCountryTag& tag = GetCountryTag();
	// For the rebels, the tag "XXX" or an index of 0 or below, the King returns before the base
	// Activate and creates no children.
	CCountry* country = tag.GetIndex() > 0 && !tag.IsRebel() && tag.GetText() != "XXX" ? tag.GetCountry() : nullptr;
	if (country == nullptr)
		return;
	const CGameState* state = CGameState::GetInstance();
	for (int id : country->GetOwnedProvinces())
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		if (m_Provinces.FindFrom(m_Provinces.GetHead(), province) == nullptr)
			m_Provinces.PushBack(province);
		province->SetAIClaim(this);
	}
	CAIAgent::Activate();
	m_BuildingAgent = Create<CAIBuildingAgent>();
	m_DiplomacyAgent = Create<CAIDiplomacyAgent>();
	m_BuildArmyPlan = Create<CAIPlanBuildArmy>();
	m_Admiral = Create<CAIAdmiral>();
	for (int row : KING_ROWS)
		Subscribe(row, false);
	// Comes after the children are created, since navies can go to the Admiral only once it exists
	// and is active.
	AssignUnits();
	SetCountdown(1);
}

void CAIKing::Stop()
{
	for (int row : KING_ROWS)
		Unsubscribe(row);
	CAIAgent::Stop();
	// Every unit of the country loses its agent, including those held by child agents or plans, so
	// none keeps a pointer to an agent that has stopped.
	if (CCountry* country = GetCountryTag().GetIndex() > 0 ? GetCountryTag().GetCountry() : nullptr)
	{
		for (CUnit* unit : country->GetUnits())
			unit->SetAgent(nullptr);
	}
	m_Armies.ListClear();
	m_Navies.ListClear();
	m_ManpowerBudget = 0.0f;
	m_MoneyBudget = 0.0f;
	StopDefendPlans();
	m_WarTargets.clear();
	m_BuildingAgent = nullptr;
	m_DiplomacyAgent = nullptr;
	m_BuildArmyPlan = nullptr;
	m_Admiral = nullptr;
}

bool CAIKing::IsDefencePlanningDay(int day, int index)
{
	// Spreads the defence planning of the countries over a 15-day cycle by their index. Index 7
	// plans on days 8 and 23, as 8 + 7 = 15 and 23 + 7 = 30.
	return (day + index) % 15 == 0;
}

void CAIKing::Tick()
{
	if (!IsActive())
		return;
	const int day = CGameState::GetInstance()->GetDate().GetDay();
	// A raised m_Replan brings the planning forward to this tick and is lowered before planning,
	// so a request made during PlanDefence holds for the next tick.
	if (m_Replan || IsDefencePlanningDay(day, GetCountryTag().GetIndex()))
	{
		m_Replan = false;
		PlanDefence();
	}
	PostDeferredTransfers();
	TickDefendPlans();
	CAIAgent::Tick();
	// A plan that fails during its tick is erased from m_DefendPlans, which would break a loop
	// over the list itself. OnChildFailed parks such a plan instead of deleting it, so the copied
	// pointers stay valid.
	const std::vector<CAIPlanDefend*> plans = m_DefendPlans;
	for (CAIPlanDefend* plan : plans)
	{
		if (plan->IsActive())
			plan->Tick();
	}
	for (int kind = 0; kind < CAIRequest::NUM_KINDS; ++kind)
		DistributeResource(kind);
}

void CAIKing::Think()
{
	if (IsActive())
	{
		// The lists are built from the war targets as they stand before pruning, so a target
		// dropped just below leaves m_Enemies only at the next Think.
		RebuildEnemyLists();
		PruneWarTargets();
		AssignUnits();
		// Every kind with waiting requests is flagged again, so unmet requests are retried even
		// when nothing new has come in.
		for (int kind = 0; kind < CAIRequest::NUM_KINDS; ++kind)
		{
			if (!m_Queues[kind].empty())
				m_Pending[kind] = true;
		}
		RecallStrayUnits();
		BalanceDefendPlans();
		DirectDefendPlans();
		// Transfers that have run are forgotten, and so are those still not run after two days: they were refused,
		// and the sub-unit counts where it stands again. Transfers waiting for their new unit are kept.
		const int32_t now = CGameState::GetInstance()->GetDate().GetHours();
		std::erase_if(m_LeavingSubUnits, [this, now](const SLeaving& entry) {
			const bool waiting = std::any_of(m_DeferredTransfers.begin(), m_DeferredTransfers.end(),
				[&entry](const SDeferredTransfer& transfer) { return transfer.subUnit == entry.subUnit; });
			return !IsLeaving(entry.subUnit) || (!waiting && now - entry.since > 2 * CDate::HOURS_PER_DAY);
		});
	}
	SetCountdown(1);
	// Swapped out first, so an object added while these are being deleted lands in the emptied
	// list and waits for the next Think.
	std::vector<CAIAgent*> finished;
	finished.swap(m_Finished);
	for (CAIAgent* object : finished)
		delete object;
}

// Takes the child out of every list that could still reach it, but leaves the deletion to Think,
// so a child can report its failure from inside its own code.
void CAIKing::OnChildFailed(CAIAgent* child)
{
	if (child->IsDefendPlan())
	{
		std::erase(m_DefendPlans, static_cast<CAIPlanDefend*>(child));
		if (child == m_CapitalPlan)
			m_CapitalPlan = nullptr;
	}
	RemoveChild(child);
	if (CAIPlan* plan = child->AsPlan())
		RemovePlan(plan);
	AddFinishedObject(child);
}

void CAIKing::AddFinishedObject(CAIAgent* object)
{
	// The check for duplicates matters because Think deletes each entry, and a second one would be
	// freed twice.
	if (object != this && std::find(m_Finished.begin(), m_Finished.end(), object) == m_Finished.end())
		m_Finished.push_back(object);
}

// True for a neighbour whose capital lies on the same continent, whose military strength is
// strictly greater, towards which relations are below -50 (exactly -50 does not count), and which
// is not the country's overlord. A missing capital or relation means no threat. The figures
// argument keeps the country's own capital and strength between calls of one pass.
bool CAIKing::IsThreateningNeighbour(const CCountry& own, const CCountry& other, SOwnThreatFigures& figures) const
{
	if (!own.IsNeighbourIndex(other.GetTag().GetIndex()))
		return false;
	const CGameState* state = CGameState::GetInstance();
	if (!figures.capitalFound)
	{
		figures.capital = state->FindProvince(own.GetCapital());
		figures.capitalFound = true;
	}
	const CProvince* otherCapital = state->FindProvince(other.GetCapital());
	if (figures.capital == nullptr || otherCapital == nullptr || figures.capital->GetContinent() != otherCapital->GetContinent())
		return false;
	if (!figures.strengthFound)
	{
		figures.strength = own.GetMilitaryStrength();
		figures.strengthFound = true;
	}
	if (!(other.GetMilitaryStrength() > figures.strength))
		return false;
	const CRelation* relation = own.GetRelation(other.GetTag().GetIndex());
	if (relation == nullptr || !(relation->GetValue() < CFixedPoint(-50)))
		return false;
	return own.GetOverlordTag().GetIndex() != other.GetTag().GetIndex();
}

void CAIKing::RebuildEnemyLists()
{
	m_Enemies.clear();
	m_PrimaryEnemies.clear();
	m_ThreateningNeighbours.clear();
	const CCountry* own = GetCountryTag().GetCountry();
	if (own == nullptr)
		return;
	const CCountryTag primary = own->GetCountryAI().FirstAntagonizeNeighbour(false);
	const CGameState* state = CGameState::GetInstance();
	const bool ownRebel = GetCountryTag().IsRebel();
	// The country's own capital and strength are asked of every neighbour: looked up once, when first needed.
	SOwnThreatFigures figures;
	const std::vector<CCountry*>& countries = state->GetCountries();
	// Index 0 is skipped, as it is no real country. Enemies are those at war with the country, the
	// rebels, and the war targets; for a rebel King everyone else is an enemy. The primary enemy
	// is listed as such only while at war with it.
	for (int index = 1; index < state->GetNumCountries(); ++index)
	{
		const CCountry* other = countries[static_cast<std::size_t>(index)];
		if (other == nullptr || other == own)
			continue;
		const CCountryTag& tag = other->GetTag();
		const bool atWar = own->GetWarWith(tag) != nullptr;
		if (atWar || ownRebel || tag.IsRebel())
		{
			m_Enemies.push_back(tag);
			if (atWar && primary.GetIndex() == index)
				m_PrimaryEnemies.push_back(tag);
		}
		else if (IsWarTarget(index))
			m_Enemies.push_back(tag);
		if (IsThreateningNeighbour(*own, *other, figures))
		{
			// Countries are visited in index order, so if this one is already listed it can only
			// be the last entry, and no search is needed.
			if (m_Enemies.empty() || m_Enemies.back().GetIndex() != index)
				m_Enemies.push_back(tag);
			m_ThreateningNeighbours.push_back(tag);
		}
	}
}

void CAIKing::PruneWarTargets()
{
	const CCountry* own = GetCountryTag().GetCountry();
	if (own == nullptr)
		return;
	// A target is dropped once it has no provinces left, is already at war with the country,
	// shares a coalition with it or is guaranteed by it. Having no relation counts as no
	// guarantee.
	const auto stays = [this, own](const SWarTarget& target) {
		const CCountry* other = target.country.GetCountry();
		if (other == nullptr || other->GetNumOwnedProvinces() == 0)
			return false;
		const bool self = other == own;
		if (!self && (own->GetWarWith(target.country) != nullptr || target.country.IsRebel() || GetCountryTag().IsRebel()))
			return false;
		const CRelation* relation = own->GetRelation(target.country.GetIndex());
		return !own->IsInCoalitionWith(target.country) && (relation == nullptr || !relation->IsGuaranteeing());
	};
	m_WarTargets.erase(std::remove_if(m_WarTargets.begin(), m_WarTargets.end(),
						   [&stays](const SWarTarget& target) { return !stays(target); }),
		m_WarTargets.end());
}

// Units

bool CAIKing::AddArmy(CUnit* army)
{
	TakeUnit(army);
	// An inactive King still takes the army but asks for no distribution; an active one only
	// raises the flag, and the sharing out happens in Tick.
	if (IsActive())
		m_Pending[CAIRequest::KIND_ARMIES] = true;
	return true;
}

bool CAIKing::AddNavy(CUnit* navy)
{
	TakeUnit(navy);
	if (IsActive())
		m_Pending[CAIRequest::KIND_NAVIES] = true;
	return true;
}

void CAIKing::OnOwnArmyMoved(CUnit* army)
{
	// Only units the King itself holds are there to be given out, so moves of units held by others
	// change nothing for the waiting requests.
	if (army->GetAgent() == this && IsUsableUnit(*army))
		m_Pending[CAIRequest::KIND_ARMIES] = true;
}

void CAIKing::OnOwnNavyMoved(CUnit* navy)
{
	if (navy->GetAgent() == this && IsUsableUnit(*navy))
		m_Pending[CAIRequest::KIND_NAVIES] = true;
}

void CAIKing::AssignUnits()
{
	CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const std::vector<CUnit*> units = UnitsOf(*country);
	for (CUnit* unit : units)
	{
		CAIAgent* agent = unit->GetAgent();
		// Units held by another agent stay where they are. Those the King holds are looked at
		// again, so an army can still pass to a base plan and a navy to the Admiral.
		if (agent != nullptr && agent != this)
			continue;
		// A unit that a plan is still waiting for must not be given to anyone else.
		if (IsPendingUnitOfPlan(unit->GetPair()))
			continue;
		if (unit->IsArmy() && GiveToBasePlan(unit))
			continue;
		// Without defence plans or an Admiral yet, the King keeps every army and every navy that nobody holds;
		// a loaded navy is left to the plan of its troops.
		if (unit->IsNavy() && unit->AsNavy() != nullptr && !unit->AsNavy()->GetArmies().IsEmpty())
			continue;
		// Every navy nobody holds belongs to the Admiral.
		if (unit->IsNavy() && m_Admiral != nullptr && m_Admiral->IsActive() && (agent == nullptr || agent == this))
			OfferUnit(m_Admiral, unit);
		else if (agent == nullptr)
			OfferUnit(this, unit);
	}
}

void CAIKing::RecallStrayUnits()
{
	CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const std::vector<CUnit*> units = UnitsOf(*country);
	const bool hasCapital = CGameState::GetInstance()->FindProvince(country->GetCapital()) != nullptr;
	for (CUnit* unit : units)
	{
		// Armies marked as leaving that have no destination of their own are sent to the capital;
		// without a capital this step is skipped for all of them.
		if (!hasCapital || !unit->IsLeaving() || HasAIDestination(*unit) || !unit->IsArmy())
			continue;
		if (SendUnitTo(unit, country->GetCapital()) == MOVE_NO_PATH)
		{
			// At most one unit is disbanded in a pass, and the return also skips the navies below.
			// Three idle navies of a country without a port therefore need at least three passes.
			PostCommand(new CDisbandUnitCommand(*unit));
			return;
		}
	}
	if (OwnsPort(*country))
		return;
	for (CUnit* unit : units)
	{
		if (unit->IsNavy() && !unit->IsMoving())
		{
			PostCommand(new CDisbandUnitCommand(*unit));
			return;
		}
	}
}

// Provinces

void CAIKing::AddProvince(CProvince* province)
{
	// A province that is claimed but controlled by someone else is not offered to the requests.
	if (!IsActive() || province->GetAIClaim() != this || !(province->GetController() == GetCountryTag()))
		return;
	if (!m_Queues[CAIRequest::KIND_PROVINCES].empty())
		m_Pending[CAIRequest::KIND_PROVINCES] = true;
	// A port can serve both kinds of request, so it may raise both flags.
	if (province->IsOwnedPort() && !m_Queues[CAIRequest::KIND_PORTS].empty())
		m_Pending[CAIRequest::KIND_PORTS] = true;
}

void CAIKing::OnProvinceOwnerChanged(const CCountryTag& previous, CProvince* province)
{
	// The province already carries its new owner when the event arrives, so a gain is read from
	// the province and a loss from the previous owner.
	if (province->GetOwner().GetIndex() == GetCountryTag().GetIndex())
	{
		if (m_Provinces.FindFrom(m_Provinces.GetHead(), province) == nullptr)
			m_Provinces.PushBack(province);
		province->SetAIClaim(this);
		AddProvince(province);
	}
	else if (previous.GetIndex() == GetCountryTag().GetIndex())
		m_Provinces.RemoveValue(province);
}

void CAIKing::AddManpower(float manpower)
{
	m_ManpowerBudget += manpower;
	const CCountry* country = GetCountryTag().GetCountry();
	const float held = country != nullptr ? country->GetManpower().ToFloat() : 0.0f;
	// The budget may not exceed the manpower the country really holds: with 8 budgeted, 10 held
	// and 5 added, 13 is cut to 10. The small margin keeps rounding from triggering the cut, and
	// without a country any positive budget above it falls to 0.
	if (m_ManpowerBudget > held + 0.0001f)
		m_ManpowerBudget = held;
	if (IsActive() && !m_Queues[CAIRequest::KIND_MANPOWER].empty())
		m_Pending[CAIRequest::KIND_MANPOWER] = true;
}

void CAIKing::AddMoney(float money)
{
	// Unlike manpower, the money budget is not capped here by what the country holds.
	m_MoneyBudget += money;
	if (IsActive() && !m_Queues[CAIRequest::KIND_MONEY].empty())
		m_Pending[CAIRequest::KIND_MONEY] = true;
}
