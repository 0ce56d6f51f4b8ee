/*
 * Carries the life cycle of the agents in the tree and the orders they give to units. Succeed and
 * Fail record the outcome, call Stop to end the children, and report to the parent, whose default
 * answer is ReleaseChild and so Finish. Finish hands what the agent still holds to an active king
 * and then queues the agent there. Orders leave through PostCommand, and the merge checks read the
 * controller's outbox again, so that an order does not follow a merge that removes its unit. The
 * naval and destination helpers only inform decisions and post nothing.
 */
#include "ai/AIAgent.h"

#include "ai/AIController.h"
#include "ai/AIPlan.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Adjacency.h"
#include "map/NavalDistanceTable.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CancelMovementCommand.h"
#include "military/Combat.h"
#include "military/MergeUnitsCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/Navy.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/UnitList.h"
#include "network/Session.h"
#include "rules/Brigade.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <vector>

namespace
{
}

CAIAgent::CAIAgent(const CCountryTag& country) : m_Country(country)
{
}

CAIAgent::~CAIAgent()
{
	// Each child leaves the list before it is deleted, so the list never holds a pointer to a
	// destroyed agent.
	while (!m_Children.empty())
	{
		CAIAgent* child = m_Children.front();
		m_Children.pop_front();
		delete child;
	}
	// Units outlive the agent, so any that still name it would be left with a dangling pointer. An
	// index of 0 or less counts as no country.
	if (CCountry* country = m_Country.GetIndex() > 0 ? m_Country.GetCountry() : nullptr)
	{
		for (CUnit* unit : country->GetUnits())
		{
			if (unit->GetAgent() == this)
				unit->SetAgent(nullptr);
		}
	}
}

CAIController* CAIAgent::GetController() const
{
	const CCountry* country = m_Country.GetIndex() > 0 ? m_Country.GetCountry() : nullptr;
	return country != nullptr ? country->GetAIController() : nullptr;
}

void CAIAgent::NewDynamicId()
{
	// Without a controller the agent keeps the id it has.
	if (CAIController* controller = GetController())
		SetId(controller->NextObjectId());
}

int CAIAgent::AIRandom() const
{
	CAIController* controller = GetController();
	return controller != nullptr ? controller->Random() : 0;
}

int CAIAgent::AIRandomBetween(int low, int span) const
{
	// With low 2, span 3 and a draw of 7 the result is 2 + 7 % 3 = 3; low + span itself is never
	// reached. A span of 0 or less gives low and avoids a division by zero.
	return span > 0 ? low + AIRandom() % span : low;
}

// Takes over the command: it goes to the outbox or the session, or is deleted here when neither
// exists. The caller must not use the pointer afterwards.
void CAIAgent::PostCommand(CCommand* command) const
{
	if (CAIController* controller = GetController())
	{
		controller->AddToOutbox(command);
		return;
	}
	CSession* session = CGameState::GetInstance()->GetIdler()->GetSession();
	if (session != nullptr)
		session->PostCommand(command);
	else
		delete command;
}

// Life cycle

void CAIAgent::Tick()
{
	CAIObject::Tick();
	for (auto child = m_Children.begin(); child != m_Children.end();)
	{
		// The iterator moves on before the child ticks, because a child that ends during its Tick
		// is erased from this list, and erasing from a std::list invalidates only the iterator to
		// that element.
		CAIAgent* current = *child;
		++child;
		current->Tick();
	}
}

void CAIAgent::SetParent(CAIAgent* parent)
{
	// Sets only the upward link; AddChild makes the downward one, and neither calls the other.
	m_Parent = parent;
	NewDynamicId();
}

void CAIAgent::AddChild(CAIAgent* child)
{
	m_Children.push_back(child);
}

void CAIAgent::RemoveChild(CAIAgent* child)
{
	// A child that is not listed is ignored, so a second removal does no harm.
	auto found = std::find(m_Children.begin(), m_Children.end(), child);
	if (found != m_Children.end())
		m_Children.erase(found);
}

void CAIAgent::ReleaseChild(CAIAgent* child)
{
	// The child is unlinked before it finishes. One that has another parent is only unlinked,
	// since finishing it is left to that parent.
	RemoveChild(child);
	if (child->GetParent() == this)
		child->Finish();
}

void CAIAgent::Stop()
{
	// Cleared before the children end: when the stopping agent is the king they hand over to, they
	// find it inactive in Finish and pass nothing on.
	m_Active = false;
	while (!m_Children.empty())
	{
		CAIAgent* child = m_Children.front();
		// An active child fails and normally leaves the list through its report to this agent. An
		// inactive one is not failed again, only released.
		if (child->IsActive())
			child->Fail();
		else
			ReleaseChild(child);
		// A child whose report did not reach this agent leaves the list all the same.
		if (!m_Children.empty() && m_Children.front() == child)
			RemoveChild(child);
	}
}

void CAIAgent::Succeed()
{
	// Set before Stop, so that TakeUnit already refuses to list units here while the children wind
	// down.
	m_Succeeded = true;
	Stop();
	if (m_Parent != nullptr)
		m_Parent->OnChildSucceeded(this);
}

void CAIAgent::Fail()
{
	m_Failed = true;
	Stop();
	// A parent finishes the failed child through OnChildFailed. Without a parent the agent
	// finishes itself, so that its holdings still reach an active king.
	if (m_Parent != nullptr)
		m_Parent->OnChildFailed(this);
	else
		Finish();
}

void CAIAgent::Finish()
{
	// The amounts below are added to the king without being spent here, so Finish must run once
	// per agent.
	CAIAgent* king = GetKing();
	if (king != nullptr && king->IsActive())
	{
		if (const float manpower = GetManpower(); manpower != 0.0f)
			king->AddManpower(manpower);
		if (const float money = GetMoney(); money != 0.0f)
			king->AddMoney(money);
		// Taking a unit removes it from this agent's list, so the hand-over walks a copy.
		if (CUnitList* armies = GetArmies())
		{
			for (CUnit* army : armies->ToVector())
			{
				// The king is tested again for each unit because taking one may end it. A refusal
				// ends the whole walk; units left over are dealt with by the last loop of this
				// block.
				if (!king->IsActive() || !king->AddArmy(army))
					break;
			}
		}
		if (CUnitList* navies = GetNavies())
		{
			for (CUnit* navy : navies->ToVector())
			{
				if (!king->IsActive() || !king->AddNavy(navy))
					break;
			}
		}
		// TransferProvince calls RemoveProvince, which may shorten this very list, so a copy is
		// walked here too.
		if (CList<CProvince*>* provinces = GetProvinces())
		{
			for (CProvince* province : provinces->ToVector())
				TransferProvince(king, province);
		}
		if (CList<CProvince*>* ports = GetPorts())
		{
			for (CProvince* port : ports->ToVector())
				TransferPort(king, port);
		}
		CCountry* country = m_Country.GetCountry();
		if (king->IsActive() && country != nullptr)
		{
			// Units that were refused, or were in neither list, still name this agent. They are
			// pointed at the king, without being added to its lists here, so that none keeps a
			// pointer to a finished agent.
			for (CUnit* unit : country->GetUnits())
			{
				if (unit->GetAgent() == this)
					unit->SetAgent(king);
			}
		}
	}
	// Comes last and also happens with an inactive king. The agent is queued and not deleted here,
	// because its own Fail or its parent's Stop may still be running further up the call stack.
	if (king != nullptr)
		king->AddFinishedObject(this);
}

// Units, provinces, manpower and money

bool CAIAgent::OfferUnit(CAIAgent* agent, CUnit* unit)
{
	// A refusal leaves the unit with its present holder, so callers must look at the answer.
	if (agent == nullptr || !agent->IsActive())
		return false;
	return unit->IsArmy() ? agent->AddArmy(unit) : agent->AddNavy(unit);
}

void CAIAgent::TakeUnit(CUnit* unit)
{
	// The holder and the kind of unit are read first, before RemoveArmy or RemoveNavy can change
	// what the unit says of itself.
	CAIAgent* previous = unit->GetAgent();
	const bool army = unit->IsArmy();
	if (previous != nullptr && previous != this)
	{
		if (army)
			previous->RemoveArmy(unit);
		else
			previous->RemoveNavy(unit);
	}
	// An agent that has ended still makes the previous holder drop the unit, but neither lists it
	// nor becomes its agent.
	if (m_Failed || m_Succeeded)
		return;
	unit->SetAgent(this);
	// The search keeps a unit from being listed twice when this agent already holds it. An agent
	// without such a list only becomes the unit's agent.
	CUnitList* list = army ? GetArmies() : GetNavies();
	if (list != nullptr && list->FindFrom(list->GetHead(), unit) == nullptr)
		list->PushBack(unit);
}

void CAIAgent::TransferManpower(CAIAgent* other, float amount)
{
	// The amount is not compared with what this agent has; the caller sets the limit.
	SpendManpower(amount);
	other->AddManpower(amount);
}

void CAIAgent::TransferMoney(CAIAgent* other, float amount)
{
	SpendMoney(amount);
	other->AddMoney(amount);
}

void CAIAgent::TransferProvince(CAIAgent* receiver, CProvince* province)
{
	RemoveProvince(province);
	// The claim is set before AddProvince, so that the receiver can still change it while adding.
	// Only a plan that keeps the claim afterwards is remembered by the king as a holder.
	province->SetAIClaim(receiver);
	receiver->AddProvince(province);
	CAIAgent* king = GetKing();
	if (receiver->IsPlan() && province->GetAIClaim() == receiver && king != nullptr)
		king->AddProvinceHolder(receiver->AsPlan());
}

void CAIAgent::TransferPort(CAIAgent* receiver, CProvince* province)
{
	RemovePort(province);
	// Ports use the same claim on the province as TransferProvince, so a later transfer of either
	// kind replaces the earlier claim.
	province->SetAIClaim(receiver);
	receiver->AddPort(province);
	CAIAgent* king = GetKing();
	if (receiver->IsPlan() && province->GetAIClaim() == receiver && king != nullptr)
		king->AddPortHolder(receiver->AsPlan());
}

// Moves

int CAIAgent::MoveUnit(CUnit* unit, CProvince* province, int stepsToDrop)
{
	// Tested before anything else, so a unit already in place answers MOVE_ARRIVED even when it
	// could not be ordered to move.
	if (unit->GetLocation() == province)
		return MOVE_ARRIVED;
	// A unit without subunits can be ordered only while it is retreating or in combat.
	if ((!unit->IsRetreating() && !unit->IsInCombat() && unit->GetSubUnits().empty()) || !MayOrderMove(*unit))
		return MOVE_IMMOVABLE;
	CList<int> path;
	if (!FindPath(CPathPolicyBasic(), unit, unit->GetLocation(), province, path))
		return MOVE_NO_PATH;
	// Steps are cut from the far end: a path of 4 with 1 to drop orders the first 3. A path of 2
	// with 2 to drop becomes empty, which counts as having arrived.
	for (int step = 0; step < stepsToDrop && !path.IsEmpty(); ++step)
		path.Remove(path.GetTail());
	if (path.IsEmpty())
	{
		// The unit may still be following an earlier order that would carry it on from here.
		HaltUnit(unit);
		return MOVE_ARRIVED;
	}
	PostCommand(new CMoveOrderCommand(*unit, path.ToVector()));
	return MOVE_ORDERED;
}

void CAIAgent::HaltUnit(CUnit* unit)
{
	if (!unit->IsMoving() || (!unit->IsRetreating() && !unit->IsInCombat() && unit->GetSubUnits().empty()) ||
		!MayCancelMovement(*unit))
		return;
	// While the command is posted the unit names no agent and stands in neither list, so an agent
	// found on it afterwards must be a new one, and that one keeps it.
	CAIAgent* previous = unit->GetAgent();
	unit->SetAgent(nullptr);
	const auto takeOut = [unit](CUnitList* list) {
		return list != nullptr && list->RemoveValue(unit);
	};
	const bool inArmies = takeOut(GetArmies());
	const bool inNavies = takeOut(GetNavies());
	// The id is saved because the unit is looked up afresh after posting; the old pointer is not
	// relied on once the command has been handed over.
	const CIdPair id = unit->GetPair();
	PostCommand(new CCancelMovementCommand(*unit));
	CUnit* found = dynamic_cast<CUnit*>(FindObjectById(id));
	if (found == nullptr || found->GetAgent() != nullptr)
		return;
	// The unit returns to the list it came from, at the end, and gets back the agent it had, which
	// need not be this one.
	if (inArmies)
		GetArmies()->PushBack(found);
	if (inNavies)
		GetNavies()->PushBack(found);
	found->SetAgent(previous);
}

namespace
{
// The merges the controller has posted in this pass and not sent yet, any of which the test accepts.
template <typename Test>
bool AnyPostedMerge(const CAIController* controller, Test test)
{
	// Without a controller there is no outbox, so no merge can be waiting in it.
	if (controller == nullptr)
		return false;
	for (const std::unique_ptr<CCommand>& command : controller->GetOutbox())
	{
		const auto* merge = dynamic_cast<const CMergeUnitsCommand*>(command.get());
		if (merge != nullptr && test(*merge))
			return true;
	}
	return false;
}
}

bool CAIAgent::IsMergedAway(const CUnit& unit) const
{
	return AnyPostedMerge(GetController(), [&unit](const CMergeUnitsCommand& merge) { return merge.TakesAway(unit); });
}

bool CAIAgent::IsMergePending(const CUnit& unit) const
{
	return AnyPostedMerge(GetController(), [&unit](const CMergeUnitsCommand& merge) { return merge.Names(unit); });
}

bool CAIAgent::MayOrderMove(const CUnit& unit) const
{
	// What the move order checks when it runs.
	if (unit.IsHeldInBattle() && !unit.GetCombat()->HasLastedMinDays())
		return false;
	return !IsMergedAway(unit);
}

bool CAIAgent::MayCancelMovement(const CUnit& unit) const
{
	// A retreating unit for which AsArmy answers null is refused, as is a retreating army that is
	// not hidden.
	const CArmy* army = unit.AsArmy();
	if (unit.IsRetreating() && (army == nullptr || !army->IsHidden()))
		return false;
	return !IsMergedAway(unit);
}

bool CAIAgent::MergeUnitsAt(CUnit* unit, CUnitList* candidates, bool keepAgents)
{
	// A null unit gives a null place, so the test below returns before the unit is dereferenced.
	const CProvince* place = unit != nullptr ? unit->GetLocation() : nullptr;
	if (candidates == nullptr || place == nullptr || place->GetId() == 0 || place->HasSiege() || unit->IsRetreating() ||
		unit->IsInCombat())
		return false;
	// A unit that a merge posted earlier in this pass names is gone once that merge runs.
	const auto isMerging = [this](const CUnit* named) { return IsMergePending(*named); };
	if (isMerging(unit))
		return false;
	// The unit itself stands first, so a size of 2 means that at least one candidate joined.
	std::vector<CUnit*> merged{unit};
	// Walks a copy, because accepted candidates are removed from the caller's list inside the
	// loop.
	for (CUnit* candidate : CUnitList(*candidates))
	{
		// The merge command takes no unit that is fighting or falling back.
		if (candidate == unit || candidate->GetLocation() != place || candidate->IsInCombat() ||
			candidate->IsRetreating() || isMerging(candidate))
			continue;
		const CAIAgent* agent = candidate->GetAgent();
		if (agent != nullptr && agent->KeepsMergedUnits() && !keepAgents)
			RemoveArmy(candidate);
		candidates->RemoveValue(candidate);
		merged.push_back(candidate);
	}
	// When nobody joined, nothing was removed either, and the candidate list is as the caller
	// passed it.
	if (merged.size() < 2)
		return false;
	PostCommand(new CMergeUnitsCommand(merged));
	return true;
}

bool CAIAgent::ArePortsConnected(const CProvince& from, int to)
{
	const CGameState* state = CGameState::GetInstance();
	// A sea province or null passes through unchanged; a land province becomes the sea zone of its
	// port, or null without an owned port.
	const auto seaZone = [state](const CProvince* province) -> const CProvince* {
		if (province == nullptr || !province->IsLand())
			return province;
		return province->IsOwnedPort() ? state->FindProvince(province->GetTemplate()->GetPortSeaZone()) : nullptr;
	};
	const CProvince* a = seaZone(&from);
	const CProvince* b = seaZone(state->FindProvince(to));
	if (a == nullptr || b == nullptr || a->GetTemplate()->IsLake() || b->GetTemplate()->IsLake())
		return false;
	return a->GetNavalDistance(b->GetId()) < CFixedPoint(CNavalDistanceTable::UNREACHABLE);
}

// Naval strength

float CAIAgent::GetSubUnitStrength(const CSubUnit& subUnit, bool useMorale)
{
	// Each of the three phases adds attack times 5 less initiative, and defence times 4. With
	// attack 2, initiative 1 and defence 1 throughout, that is 27 + 12 = 39, and at half strength
	// 19.5.
	CFixedPoint attack;
	CFixedPoint defence;
	for (int phase = 0; phase < 3; ++phase)
	{
		attack += subUnit.GetAttack(phase) * CFixedPoint(5) - CFixedPoint(subUnit.GetInitiative(phase));
		defence += subUnit.GetDefense(phase) * CFixedPoint(4);
	}
	const CFixedPoint maximum = subUnit.GetMaxStrength();
	// A maximum of zero would divide by zero, so such a subunit gets a tiny negative ratio
	// instead.
	const CFixedPoint ratio = maximum > CFixedPoint() ? subUnit.GetStrength() / maximum : CFixedPoint::FromRaw(-1);
	CFixedPoint value = (attack + defence) * ratio;
	if (useMorale)
		value = value * subUnit.GetMorale();
	return static_cast<float>(value.GetRaw()) / 1000.0f;
}

bool CAIAgent::IsEnemy(const CCountryTag& other) const
{
	// Comes before the rebel test, so that rebels are not enemies of their own tag.
	if (other == m_Country)
		return false;
	if (other.IsRebel() || m_Country.IsRebel())
		return true;
	const CCountry* country = m_Country.GetCountry();
	const CRelation* relation = country != nullptr ? country->GetRelation(other.GetIndex()) : nullptr;
	return relation != nullptr && relation->GetWar() != nullptr;
}

float CAIAgent::GetNavalStrength(const CUnitList& units, bool useMorale, bool enemiesOnly, bool ownOnly) const
{
	float total = 0.0f;
	for (const CUnit* unit : units)
	{
		if (!unit->IsNavy())
			continue;
		const bool own = unit->GetCountry() == m_Country;
		// Setting both flags counts nothing, since a country is never its own enemy.
		if ((enemiesOnly && !IsEnemy(unit->GetCountry())) || (ownOnly && !own))
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
			total += GetSubUnitStrength(*subUnit, useMorale);
	}
	return total;
}

float CAIAgent::GetNavalForceRatio(const CProvince& seaProvince, CUnit* extraNavy) const
{
	CUnitList own;
	CUnitList enemies;
	if (extraNavy != nullptr)
		own.PushBack(extraNavy);
	const auto sort = [&](const CProvince& province) {
		for (CUnit* unit : province.GetUnits())
		{
			if (!unit->IsNavy())
				continue;
			if (IsEnemy(unit->GetCountry()))
				enemies.PushBack(unit);
			else if (unit->GetCountry() == m_Country)
				own.PushBack(unit);
		}
	};
	sort(seaProvince);
	const CGameState* state = CGameState::GetInstance();
	if (seaProvince.GetTemplate() != nullptr)
	{
		for (const CAdjacency& border : seaProvince.GetTemplate()->GetAdjacencies())
		{
			const CProvince* neighbour = state->FindProvince(border.neighbour);
			if (neighbour == nullptr)
				continue;
			// A land neighbour counts only when its port opens onto this very sea zone, because
			// ships lying there can sail straight into it.
			const bool openPort = neighbour->IsOwnedPort() && neighbour->GetTemplate() != nullptr &&
				neighbour->GetTemplate()->GetPortSeaZone() == seaProvince.GetId();
			if (!neighbour->IsLand() || openPort)
				sort(*neighbour);
		}
	}
	if (enemies.IsEmpty())
		return NO_NAVAL_THREAT;
	// Morale weighs on the own side only: own ships worth 30 at morale 0.5 against enemy ships
	// worth 30 give 15 / 30 = 0.5.
	const float ownStrength = GetNavalStrength(own, true, false, true);
	const float enemyStrength = GetNavalStrength(enemies, false, true, false);
	return enemyStrength <= 0.0f ? NO_NAVAL_THREAT : ownStrength / enemyStrength;
}

// AI destinations

bool CAIAgent::HasAIDestination(const CUnit& unit)
{
	return unit.GetAIDestination() > 0;
}

CProvince* CAIAgent::GetAIDestination(const CUnit& unit)
{
	// A stored destination wins over the one the unit is moving to; an id of 0 or less means that
	// none is stored.
	if (HasAIDestination(unit))
		return CGameState::GetInstance()->FindProvince(unit.GetAIDestination());
	return unit.IsMoving() ? unit.GetDestination() : nullptr;
}

CProvince* CAIAgent::GetAIDestinationOrLocation(const CUnit& unit)
{
	CProvince* destination = GetAIDestination(unit);
	return destination != nullptr ? destination : unit.GetLocation();
}

void CAIAgent::SetAIDestination(CUnit& unit, int province)
{
	unit.SetAIDestination(province);
}
