/*
 * Commands the armies and navies attached to one base province: it merges and splits them, scores
 * the provinces around them and orders their marches. Arrivals are only noted when heard and are
 * settled at the next tick, while Think runs Decide and uses its result as the next countdown.
 * Orders are posted as commands and do not take effect at once, so the plan keeps ids of armies
 * still to be created, and asks the King which regiments are already leaving. In the scores a
 * lower number is better, and strengths are counted in thousands.
 */
#include "ai/AIPlanDefend.h"

#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CancelMovementCommand.h"
#include "military/EvadingCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <cmath>

namespace
{
// A morale above this share of the maximum lets a hidden army come out of its fortress.
const CFixedPoint HIDING_MORALE_RATIO = CFixedPoint::FromRaw(800);

// The test is strict, so a sub-unit at exactly GARRISON_SPEED counts as mobile. Both garrison
// splits use it, which puts each sub-unit on one side only.
bool IsSlowerThanGarrison(const CSubUnit* subUnit)
{
	return subUnit->GetSpeed() < NAI::GARRISON_SPEED;
}

// Where a unit is going. Other countries' computer players set their units' AI destinations and agents while ours
// thinks, on other threads: of their units only the march the game holds is read.
int HeadingOf(const CUnit& unit, const CCountryTag& own)
{
	if (unit.GetCountry().GetIndex() == own.GetIndex())
		return unit.GetAIDestination();
	const CProvince* end = unit.GetDestination();
	return end != nullptr ? end->GetId() : 0;
}

CArmy* AsArmy(CUnit* unit)
{
	return unit != nullptr && unit->IsArmy() ? static_cast<CArmy*>(unit) : nullptr;
}
}

CAIPlanDefend::CAIPlanDefend(CAIAgent* owner, int province) : CAIPlan(owner), m_Province(province)
{
}

void CAIPlanDefend::Think()
{
	SetCountdown(Decide());
}

void CAIPlanDefend::Activate()
{
	CAIPlan::Activate();
	SetPriority(PRIORITY);
	Subscribe(CAIEventTable::ROW_ARMY_MOVED, true);
	SetCountdown(1);
}

void CAIPlanDefend::Stop()
{
	Unsubscribe(CAIEventTable::ROW_ARMY_MOVED);
	CAIAgent::Stop();
	// The King takes the units back one by one, and each leaves these lists as it goes: the walk keeps them whole.
	m_Armies.Lock();
	m_Navies.Lock();
	Finish();
	m_Armies.Unlock();
	m_Navies.Unlock();
}

// A new army starts without a target and gets this plan's province as its base. The shortage flag
// is dropped because the force has grown; ScoreProvince raises it again if a single army still
// proves too weak.
bool CAIPlanDefend::AddArmy(CUnit* army)
{
	TakeUnit(army);
	if (CArmy* own = AsArmy(army))
	{
		own->SetTarget(0);
		own->SetBase(m_Province);
	}
	m_ShortOfRegiments = false;
	return true;
}

// The destination is cleared on the way out. If it stayed, a later MoveArmy to the same province
// would take the army for one already under way and post no order.
void CAIPlanDefend::RemoveArmy(CUnit* army)
{
	SetAIDestination(*army, 0);
	if (CArmy* own = AsArmy(army))
		own->SetBase(0);
	m_Armies.RemoveValue(army);
}

bool CAIPlanDefend::AddNavy(CUnit* navy)
{
	if (!IsActive())
		return false;
	TakeUnit(navy);
	return true;
}

void CAIPlanDefend::RemoveNavy(CUnit* navy)
{
	SetAIDestination(*navy, 0);
	m_Navies.RemoveValue(navy);
}

CUnit* CAIPlanDefend::GetFirstArmy() const
{
	return m_Armies.IsEmpty() ? nullptr : m_Armies.GetHead()->m_Value;
}

CArea* CAIPlanDefend::GetFirstArmyArea() const
{
	const CUnit* army = GetFirstArmy();
	return army != nullptr && army->GetLocation() != nullptr ? army->GetLocation()->GetArea() : nullptr;
}

// Fixed-point numbers hold thousandths, so the raw garrison divided by 1000 gives whole men.
// Armies hidden in the fortress count as part of the garrison, whichever country they belong to.
int CAIPlanDefend::GetProvinceDefenceValue(const CProvince& province)
{
	int garrison = static_cast<int>(province.GetGarrison().GetRaw() / 1000);
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->IsArmy() && static_cast<const CArmy*>(unit)->IsHidden())
			garrison += unit->GetTotalStrengthInt();
	}
	return WeighDefence(province.GetFortLevel(), garrison);
}

int CAIPlanDefend::WeighDefence(int fortLevel, int garrison)
{
	const int fort = 1000 * fortLevel;
	// Fort and garrison do not add up; the larger one counts. A level 2 fort with 1500 men gives
	// 2000, and a multiplier of 1.5 would turn that into 3000. The fort wins up to 2000 men, and
	// beyond that the men decide.
	const int value = fort > garrison ? fort : garrison;
	// The whole value goes through single precision on its way to fixed point, as the defender's estimate always has.
	const float rounded = static_cast<float>(value) + 0.0005f;
	const float scaled = rounded * 1000.0f;
	const auto raw = static_cast<std::int64_t>(std::floor(scaled));
	const std::int64_t product = raw * NSiege::DEFENDER_MULTIPLIER.GetRaw() / 1000;
	return static_cast<int>(product / 1000);
}

// Only the lead army, the first in the list, is given the target; the others are directed through
// the plan's own m_Target. Province 0 means no target, and then the navies are no longer needed
// here and are offered back.
void CAIPlanDefend::SetTarget(int province, bool bySea)
{
	m_ShortOfRegiments = false;
	m_Target = province;
	m_TargetBySea = bySea;
	if (CArmy* lead = AsArmy(GetFirstArmy()))
		lead->SetTarget(province);
	if (province == 0)
		OfferNaviesToAdmiral();
}

void CAIPlanDefend::OfferNaviesToAdmiral()
{
	// The King passes idle navies on to its Admiral.
	CAIAgent* king = GetKing();
	if (king == nullptr || !king->IsActive())
		return;
	// Works on a copy, since a navy that is taken over leaves m_Navies while the loop is still
	// running.
	const std::vector<CUnit*> navies = m_Navies.ToVector();
	for (CUnit* navy : navies)
		OfferUnit(king, navy);
}

bool CAIPlanDefend::IsPendingUnit(const CIdPair& id) const
{
	return std::find(m_PendingUnits.begin(), m_PendingUnits.end(), id) != m_PendingUnits.end();
}

void CAIPlanDefend::AdoptPendingUnits()
{
	// The list is emptied before the walk, so each id gets one chance: an id that does not lead to
	// an army of our country by now is dropped. An army already in the plan is not added a second
	// time.
	std::vector<CIdPair> pending;
	pending.swap(m_PendingUnits);
	for (const CIdPair& id : pending)
	{
		CUnit* unit = dynamic_cast<CUnit*>(FindObjectById(id));
		if (unit != nullptr && unit->IsArmy() && unit->GetCountry().GetIndex() == GetCountryTag().GetIndex() &&
			m_Armies.FindFrom(m_Armies.GetHead(), unit) == nullptr)
			AddArmy(unit);
	}
}

bool CAIPlanDefend::IsOutsideLandingAreas(const CProvince& province) const
{
	const CArea* area = province.GetArea();
	for (int target : m_LandingTargets)
	{
		const CProvince* landing = CGameState::GetInstance()->FindProvince(target);
		if (landing != nullptr && area != nullptr && landing->GetArea() == area)
			return false;
	}
	return true;
}

bool CAIPlanDefend::IsDetachment(const CUnit* unit) const
{
	return std::find(m_Detachments.begin(), m_Detachments.end(), unit->GetPair()) != m_Detachments.end();
}

bool CAIPlanDefend::IsHostile(const CCountryTag& tag) const
{
	// Without a King, or with an invalid tag, nobody counts as hostile. Code that needs to know
	// whether a country is a friend must therefore ask IsAccessible as well, and not just negate
	// this.
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	return king != nullptr && tag.IsValid() && king->IsHostile(tag);
}

// The decision step

int CAIPlanDefend::Decide()
{
	// A plan with a quota or one for the capital follows its own routine, which also supplies the
	// countdown. Nothing below runs for them, neither the splitting off of garrisons nor the
	// merging by province.
	if (HasQuota())
		return ThinkStrike();
	if (m_CapitalPlan)
		return ThinkCapital();
	m_ShortOfRegiments = false;
	std::vector<const CProvince*> visited;
	bool merged = false;
	// Works on a copy, because splitting off a garrison can hand a whole army to the King and so
	// change m_Armies during the walk.
	const std::vector<CUnit*> armies = m_Armies.ToVector();
	for (CUnit* army : armies)
	{
		// An army a merge of this pass takes away (one heard arriving today) is as good as gone.
		if (army->GetAgent() != this || IsMergedAway(*army))
			continue;
		// One slow sub-unit is enough to send the army through the split. It is then left alone
		// for this pass: no posture, no merge at its location.
		const CSubUnit* slowest = army->GetSlowestSubUnit();
		if (slowest != nullptr && IsSlowerThanGarrison(slowest))
		{
			SplitOffGarrison(army);
			continue;
		}
		CProvince* location = army->GetLocation();
		const CArmy* own = AsArmy(army);
		if (location == nullptr || (own != nullptr && own->IsTransported()))
			continue;
		// Each province is handled once, through the first army found there, as a merge gathers
		// the others standing with it. After the first successful merge of the pass the loop still
		// sets postures but merges no more, and m_OverSupplyProvince is left out of merging
		// altogether.
		if (std::find(visited.begin(), visited.end(), location) != visited.end())
			continue;
		if (IsSiegeSafe(*location))
			continue;
		SetUnitPosture(army);
		visited.push_back(location);
		if (location != m_OverSupplyProvince && !merged)
			merged = MergeArmiesAt(location, m_Armies, true, false);
	}
	// After a merge the set of armies is about to change, so targets, detachments and support wait
	// for the next think instead of being worked out for armies that will be gone.
	if (!merged)
	{
		if (m_Target == 0 && !m_Navies.IsEmpty())
			OfferNaviesToAdmiral();
		const CCountry* country = GetCountryTag().GetCountry();
		if (country != nullptr && !country->IsAtWar())
			m_LandingTargets.clear();
		if (m_Target == 0)
			ThinkHome();
		else
			ThinkExpedition();
		PlaceDetachments();
		DirectSupportArmies();
	}
	// At war the plan thinks again after a countdown of 1. In peace the wait is 2, 3 or 4, drawn
	// at random, which keeps the plans from all thinking on the same tick.
	const CCountry* country = GetCountryTag().GetCountry();
	if (country != nullptr && country->IsAtWar())
		return 1;
	return 2 + AIRandom() % 3;
}

void CAIPlanDefend::SetUnitPosture(CUnit* unit)
{
	// Evasion is only ever switched off here, and only when the plan itself is not evading.
	if (!m_Evading && unit->IsEvading())
		PostCommand(new CEvadingCommand(*unit, false));
	const CArmy* army = AsArmy(unit);
	// A garrison has no fortress to hide in but its own.
	if (army == nullptr || army->IsGarrison())
		return;
	// A retreating army is told to hide and comes out once its morale is above four fifths of the
	// maximum. With a maximum of 3.0 the limit is 2.4: at 2.5 it comes out, at exactly 2.4 it
	// stays. An army whose maximum is zero is not called out, since the comparison would mean
	// nothing.
	if (army->IsRetreating() && !army->IsHidingInFortress())
		PostCommand(new CHideInFortressCommand(*unit, true));
	else if (army->IsHidingInFortress() && army->GetMaxMorale() > CFixedPoint() &&
			 army->GetMorale() > army->GetMaxMorale() * HIDING_MORALE_RATIO)
		PostCommand(new CHideInFortressCommand(*unit, false));
}

// Events and moves

void CAIPlanDefend::OnArmyMoved(CUnit* army)
{
	// The day goes on after the step: the army may move on, fight or be merged away before its orders could run,
	// so what the arrival calls for is decided at the next tick.
	if (army->GetAgent() != this)
		return;
	// The plan hears its own army's step both as its agent and as a listener: once is enough.
	if (std::find(m_Arrivals.begin(), m_Arrivals.end(), army->GetPair()) == m_Arrivals.end())
		m_Arrivals.push_back(army->GetPair());
}

void CAIPlanDefend::Tick()
{
	// Arrivals are settled ahead of the base tick, so if that tick makes the plan think, Decide
	// already sees which armies a merge on arrival has claimed.
	if (IsActive())
		SettleArrivals();
	CAIPlan::Tick();
}

void CAIPlanDefend::SettleArrivals()
{
	// The list is swapped out first, so an arrival heard during this work waits for the next tick.
	// Ids are kept rather than pointers because an army may have been merged or destroyed since it
	// was heard.
	std::vector<CIdPair> arrivals;
	arrivals.swap(m_Arrivals);
	for (const CIdPair& id : arrivals)
	{
		// Gone since it was heard (merged, destroyed), or no longer ours: forgotten.
		CUnit* army = dynamic_cast<CUnit*>(FindObjectById(id));
		const CArmy* own = AsArmy(army);
		if (own == nullptr || army->GetAgent() != this)
			continue;
		CProvince* location = army->GetLocation();
		if (own->IsTransported() || location == nullptr || !location->IsLand() || army->IsRetreating())
			continue;
		// When the lead army steps into a province where another army of the plan stands, it is
		// halted so that the two can join. The count includes the lead itself, hence more than
		// one. Besieging and retreating armies and detachments do not make it stop.
		if (army == GetFirstArmy())
		{
			int together = 0;
			for (const CUnit* other : m_Armies)
			{
				if (other->GetLocation() == location && !other->IsInSiege() && !other->IsRetreating() &&
					!IsDetachment(other))
					++together;
			}
			if (together > 1)
				HaltArmy(army);
		}
		// Armies of the plan still on the march elsewhere are left out.
		CUnitList staying;
		for (CUnit* other : m_Armies)
		{
			if (other == army || !other->IsMoving())
				staying.PushBack(other);
		}
		MergeArmiesAt(location, staying, true, false);
	}
}

// Merges the given units that stand in the province and reports whether a merge came about. The
// first suitable unit in the list is the one the others join, so list order decides which army
// remains. Units of other countries, fighting or retreating ones, detachments and armies about to
// leave the plan do not join it. With fewer than two units nothing is posted.
bool CAIPlanDefend::MergeArmiesAt(CProvince* province, const CUnitList& units, bool keepAgents, bool forced)
{
	if (province == nullptr || province->GetUnits().GetCount() <= 1)
		return false;
	bool ownArea = true;
	const CUnit* lead = GetFirstArmy();
	if (m_TargetBySea && !forced)
	{
		const CArmy* leadArmy = AsArmy(const_cast<CUnit*>(lead));
		const CProvince* target =
			leadArmy != nullptr ? CGameState::GetInstance()->FindProvince(leadArmy->GetTarget()) : nullptr;
		const CArea* targetArea = target != nullptr ? target->GetArea() : nullptr;
		const CArea* leadArea = GetFirstArmyArea();
		// While the target lies across the sea, the lead army takes part in merges only once its
		// area is the target's area or borders it. Before that ownArea is false and the lead is
		// passed over, both as the army to join and as one that joins. A forced merge ignores this
		// rule.
		ownArea = targetArea != nullptr && leadArea != nullptr &&
				  (targetArea == leadArea || leadArea->BordersArea(targetArea));
	}
	CUnit* first = nullptr;
	for (CUnit* unit : units)
	{
		if (unit->GetLocation() == province && (ownArea || unit != lead))
		{
			first = unit;
			break;
		}
	}
	if (first == nullptr)
		return false;
	std::vector<CUnit*> merging{first};
	for (CUnit* unit : units)
	{
		if (unit != first && unit->GetLocation() == first->GetLocation() && !IsDetachment(unit) && !IsLeavingPlan(*unit) &&
			(ownArea || unit != lead) && unit->GetCountry().GetIndex() == GetCountryTag().GetIndex() &&
			!unit->IsInCombat() && !unit->IsRetreating())
			merging.push_back(unit);
	}
	if (merging.size() < 2)
		return false;
	CUnitList collection;
	for (std::size_t index = 1; index < merging.size(); ++index)
		collection.PushBack(merging[index]);
	return MergeUnitsAt(first, &collection, keepAgents);
}

bool CAIPlanDefend::IsLeavingPlan(const CUnit& unit) const
{
	// An army still waiting for its regiments has nothing to merge; garrisons split off go back to the King at the
	// next think and would otherwise be merged back into the army they came from.
	if (unit.GetNumSubUnits() == 0)
		return true;
	const CSubUnit* slowest = unit.GetSlowestSubUnit();
	// The plan for the capital keeps its slow regiments, so slowness does not take an army out of
	// its merges.
	return !m_CapitalPlan && slowest != nullptr && IsSlowerThanGarrison(slowest);
}

void CAIPlanDefend::HaltArmy(CUnit* unit)
{
	SetAIDestination(*unit, 0);
	// A retreating army cannot be stopped, and one merged away is gone before the order would run.
	if (MayCancelMovement(*unit))
		PostCommand(new CCancelMovementCommand(*unit));
}

// Orders a march and tells how it went. With noOrder the path is still searched and the
// destination recorded, but no command is posted, and the check on whether the army may be ordered
// is skipped. With checkFirstStep only the first province of the path has to pass IsSafeToEnter;
// the rest of the way is not examined, as the plan can judge again later.
int CAIPlanDefend::MoveArmy(CUnit* army, int province, bool noOrder, bool checkFirstStep)
{
	if (province == 0)
		return MOVE_ARRIVED;
	CProvince* location = army->GetLocation();
	if (location != nullptr && location->GetId() == province)
	{
		if (HasAIDestination(*army))
			HaltArmy(army);
		return MOVE_ARRIVED;
	}
	// MOVE_ARRIVED also covers an army already on its way to this province: the earlier order
	// still stands, and posting it at every think would be pointless. An army in combat does not
	// take this exit and may be ordered again.
	const CProvince* destination = GetAIDestination(*army);
	if (destination != nullptr && destination->GetId() == province && !army->IsInCombat())
		return MOVE_ARRIVED;
	// An army held in a young battle, or merged away by an order of this pass, would refuse the order.
	if (!noOrder && !MayOrderMove(*army))
		return MOVE_IMMOVABLE;
	const CProvince* target = CGameState::GetInstance()->FindProvince(province);
	CList<int> path;
	if (target == nullptr || location == nullptr || !FindPath(CPathPolicyBasic(), army, location, target, path))
		return MOVE_NO_PATH;
	if (checkFirstStep && !path.IsEmpty() &&
		!IsSafeToEnter(army, CGameState::GetInstance()->FindProvince(path.GetHead()->m_Value)))
		return MOVE_UNSAFE;
	if (!noOrder && !path.IsEmpty())
		PostCommand(new CMoveOrderCommand(*army, path.ToVector()));
	// The destination is noted at once, although the posted march has not begun. The next call for
	// the same province relies on it to leave the order alone.
	SetAIDestination(*army, province);
	return MOVE_ORDERED;
}

// Safety

bool CAIPlanDefend::IsSiegeSafe(const CProvince& province) const
{
	// Tells whether an army can stay at hostile ground here without a sizeable enemy army to fear.
	// Decide then leaves the army's posture and merging alone, and IsCandidateTarget accepts the
	// province without asking for friendly neighbours.
	const CCountryTag controller = province.GetController();
	if (!IsHostile(controller))
		return false;
	// Rebel-held ground qualifies only where our country is the owner.
	if (controller.IsRebel() && province.GetOwner().GetIndex() != GetCountryTag().GetIndex())
		return false;
	const CArea* area = province.GetArea();
	// An area of a single province, or one whose effective controller is not hostile, has to have
	// a hostile neighbour as well; a larger hostile area passes without that.
	if (!IsHostile(province.GetEffectiveController()) || area == nullptr || area->GetProvinces().size() <= 1)
	{
		if (area == nullptr || !area->HasHostileNeighbour(false))
			return false;
	}
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return false;
	// Every country at war with ours (the relations, which the country's enemy list follows a day behind).
	for (const CCountry* enemy : CGameState::GetInstance()->GetCountries())
	{
		if (enemy == nullptr || enemy == country || !country->IsAtWarWith(enemy->GetTag()))
			continue;
		const CCountryTag& enemyTag = enemy->GetTag();
		// Enemy armies of one or two sub-units are ignored. A larger one led by the computer
		// matters only in this area or one bordering it, while a larger one of a human player
		// rules the siege out wherever it stands, as its moves are harder to foresee.
		const bool computer = CGameState::GetInstance()->IsAIControlled(enemyTag.GetIndex());
		for (const CUnit* unit : enemy->GetUnits())
		{
			if (!unit->IsArmy() || unit->GetNumSubUnits() <= 2)
				continue;
			const CProvince* where = unit->GetLocation();
			const CArea* at = where != nullptr ? where->GetArea() : nullptr;
			if (!computer || (at != nullptr && area != nullptr && (at == area || at->BordersArea(area))))
				return false;
		}
	}
	return true;
}

// Moves by sea

int CAIPlanDefend::MoveByTransport(CUnit* unit, int province)
{
	if (province == 0 || unit == nullptr)
		return MOVE_ARRIVED;
	CProvince* location = unit->GetLocation();
	if (location != nullptr && location->GetId() == province)
	{
		if (HasAIDestination(*unit))
			HaltArmy(unit);
		return MOVE_ARRIVED;
	}
	// An army already bound for the province is reported as arrived, so the transport is not
	// arranged twice.
	if (unit->GetAIDestination() == province)
		return MOVE_ARRIVED;
	CProvince* target = CGameState::GetInstance()->FindProvince(province);
	if (target == nullptr || !unit->CanMoveTo(*target))
		return MOVE_IMMOVABLE;
	// The sea is checked only while the unit waits in an owned port, before it goes aboard. A
	// naval ratio below 1 in the port's sea zone stops the move; exactly 1 is enough.
	if (location != nullptr && location->IsLand() && location->IsOwnedPort())
	{
		const int seaZone = location->GetTemplate() != nullptr ? location->GetTemplate()->GetPortSeaZone() : 0;
		const CProvince* sea = CGameState::GetInstance()->FindProvince(seaZone);
		if (sea != nullptr && GetNavalForceRatio(*sea, nullptr) < 1.0f)
			return MOVE_UNSAFE;
	}
	const int result = MoveUnit(unit, target, 0);
	if (result == MOVE_ORDERED)
	{
		SetAIDestination(*unit, province);
		return result;
	}
	// When an invasion cannot be shipped, the lead's target is remembered once in m_LandingTargets
	// and the plan gives up its target. SetTarget with 0 also offers the navies back, so the
	// lead's target has to be read before that call.
	const CArmy* army = AsArmy(unit);
	if (army != nullptr && army->IsInvasion())
	{
		const CArmy* lead = AsArmy(GetFirstArmy());
		const int landing = lead != nullptr ? lead->GetTarget() : 0;
		if (landing != 0 && std::find(m_LandingTargets.begin(), m_LandingTargets.end(), landing) == m_LandingTargets.end())
			m_LandingTargets.push_back(landing);
		SetTarget(0, false);
	}
	return result;
}

// Splits

CAIKing* CAIPlanDefend::GetDefenceKing() const
{
	return dynamic_cast<CAIKing*>(GetKing());
}

// The sub-units not yet promised to another army. Moves are only posted, so a regiment split off
// earlier in the pass is still listed in its old army; without this filter a second split could
// send it away again. Every split below starts from this list. Without a King all sub-units are
// returned.
std::vector<CSubUnit*> CAIPlanDefend::GetStayingSubUnits(const CUnit& army) const
{
	const CAIKing* king = GetDefenceKing();
	std::vector<CSubUnit*> staying;
	for (CSubUnit* subUnit : army.GetSubUnits())
	{
		if (king == nullptr || !king->IsLeaving(subUnit))
			staying.push_back(subUnit);
	}
	return staying;
}

// Posts a new army at the old one's location and moves the given sub-units into it. The creation
// has to be posted before the moves, which name the new army by its id. The id also goes on the
// pending list, from which AdoptPendingUnits later brings the army into this plan. False means
// that nothing was posted, as with an empty list of sub-units.
bool CAIPlanDefend::SplitOff(CUnit& army, const std::vector<CSubUnit*>& subUnits, CIdPair* newId)
{
	CAIKing* king = GetDefenceKing();
	CProvince* location = army.GetLocation();
	if (king == nullptr || location == nullptr || subUnits.empty())
		return false;
	// The ids come from the controller's pool, filled on the main thread in controller order; a pass that finds
	// it empty splits at a later think.
	CIdPair id;
	if (CAIController* controller = GetController())
	{
		if (!controller->TakeUnitId(id))
			return false;
	}
	else
		MakeDynamicId(id);
	king->PostCreateArmy(id, location);
	AddPendingUnit(id);
	for (CSubUnit* subUnit : subUnits)
		king->MoveSubUnitToNewUnit(id, subUnit);
	if (newId != nullptr)
		*newId = id;
	return true;
}

bool CAIPlanDefend::TrimArmy(CUnit* army, int regiments)
{
	if (army == nullptr || army->IsInCombat() || army->IsRetreating())
		return false;
	std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	std::vector<CSubUnit*> moving;
	// The army keeps at least one regiment: an empty army would be gone before its sub-units arrive.
	const std::size_t keep = static_cast<std::size_t>(std::max(regiments, 1));
	// The surplus is taken from the end of the army and inserted at the front, which keeps its
	// order. Trimming ten regiments to seven moves the last three. An army already small enough
	// leaves the list empty, and SplitOff then returns false.
	while (staying.size() > keep)
	{
		moving.insert(moving.begin(), staying.back());
		staying.pop_back();
	}
	return SplitOff(*army, moving, nullptr);
}

namespace
{
// Fighting sub-units up to the amount, others while they fit in an eighth of it; the measure gives each one's share.
template <class Measure>
std::vector<CSubUnit*> ChooseByAmount(const std::vector<CSubUnit*>& subUnits, int amount, Measure measure)
{
	std::vector<CSubUnit*> chosen;
	int left = amount;
	// Sub-units without a combat attack share an eighth of the amount and must stay strictly below
	// what is left of it. For 8000 that is 1000: one of 900 is taken and leaves 100, one of 1000
	// is passed over. Fighting sub-units are taken until the amount is reached, so the last may go
	// past it: 2500 asked of regiments of 1000 gives three.
	int budget = amount / 8;
	for (CSubUnit* subUnit : subUnits)
	{
		if (left <= 0)
			break;
		const int share = measure(*subUnit);
		if (subUnit->HasNoCombatAttack())
		{
			if (share >= budget)
				continue;
			budget -= share;
		}
		chosen.push_back(subUnit);
		left -= share;
	}
	return chosen;
}

// A split that would take every sub-unit leaves the army as it is.
bool TakesAll(const std::vector<CSubUnit*>& chosen, const std::vector<CSubUnit*>& staying)
{
	return chosen.size() >= staying.size();
}
}

bool CAIPlanDefend::SplitOffStrength(CUnit* army, int strength)
{
	if (army == nullptr || strength <= 0)
		return false;
	const std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	const std::vector<CSubUnit*> chosen =
		ChooseByAmount(staying, strength, [](const CSubUnit& subUnit) { return subUnit.GetStrengthInt(); });
	return !TakesAll(chosen, staying) && SplitOff(*army, chosen, nullptr);
}

bool CAIPlanDefend::SplitOffDetachment(CUnit* army, int size)
{
	if (army == nullptr || size <= 0)
		return false;
	const std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	// The size is nominal, in thousands of men as the supply limits count them; the brigades count in men.
	const std::vector<CSubUnit*> chosen =
		ChooseByAmount(staying, size * 1000, [](const CSubUnit& subUnit) { return subUnit.GetMaxStrengthInt(); });
	CIdPair id;
	if (TakesAll(chosen, staying) || !SplitOff(*army, chosen, &id))
		return false;
	// Remembered by id, because the army does not exist yet. From now on IsDetachment recognises
	// it and keeps it from being merged back into the army it was just taken from.
	m_Detachments.push_back(id);
	return true;
}

// Takes sub-units from the front of the army, one for each place. A load of three out of five
// splits off three; an army of three or fewer is not split at all, and false tells the caller that
// it has to deal with it whole.
bool CAIPlanDefend::SplitOffTransportLoad(CUnit* army, int load)
{
	if (army == nullptr || load <= 0)
		return false;
	const std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	std::vector<CSubUnit*> chosen;
	for (CSubUnit* subUnit : staying)
	{
		if (load <= 0)
			break;
		chosen.push_back(subUnit);
		// Every sub-unit takes one transport place.
		--load;
	}
	return !TakesAll(chosen, staying) && SplitOff(*army, chosen, nullptr);
}

// The counterpart of SplitOffGarrison: here the fast sub-units leave and the slow ones remain. If
// all are fast there is nothing to separate, and the whole army is offered to the King instead,
// which still returns false because no split took place.
bool CAIPlanDefend::SplitOffMobile(CUnit* army)
{
	if (army == nullptr)
		return false;
	const std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	std::vector<CSubUnit*> mobile;
	for (CSubUnit* subUnit : staying)
	{
		if (!IsSlowerThanGarrison(subUnit))
			mobile.push_back(subUnit);
	}
	if (mobile.size() == staying.size())
	{
		if (CAIAgent* king = GetKing(); king != nullptr && king->IsActive())
			OfferUnit(king, army);
		return false;
	}
	return SplitOff(*army, mobile, nullptr);
}

// Moves the slow sub-units into an army of their own. Once this plan has adopted that army, Decide
// sends it through here again; now every sub-unit is slow, so it goes to the King whole.
void CAIPlanDefend::SplitOffGarrison(CUnit* army)
{
	const std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	std::vector<CSubUnit*> slow;
	for (CSubUnit* subUnit : staying)
	{
		if (IsSlowerThanGarrison(subUnit))
			slow.push_back(subUnit);
	}
	if (slow.size() == staying.size())
	{
		if (CAIAgent* king = GetKing(); king != nullptr && king->IsActive())
			OfferUnit(king, army);
		return;
	}
	SplitOff(*army, slow, nullptr);
}

// Returns how many regiments were won, 0 if none could be. Asking for as many as the army has, or
// more, takes over the army itself and returns its real count: five asked of an army of three
// gives 3. That way stays open in combat, while a split does not.
int CAIPlanDefend::TakeRegimentsFromArmy(CUnit* army, int regiments)
{
	if (army == nullptr || regiments <= 0)
		return 0;
	std::vector<CSubUnit*> staying = GetStayingSubUnits(*army);
	const int count = static_cast<int>(staying.size());
	if (count == 0)
		return 0;
	if (regiments >= count)
	{
		AddArmy(army);
		return count;
	}
	if (army->IsInCombat() || army->IsRetreating())
		return 0;
	std::vector<CSubUnit*> weakest;
	for (int taken = 0; taken < regiments; ++taken)
	{
		// The weakest are given away first, so the army that is asked keeps its strongest
		// regiments. With equal strength the one listed first goes.
		auto lowest = std::min_element(staying.begin(), staying.end(),
			[](const CSubUnit* a, const CSubUnit* b) { return a->GetStrength() < b->GetStrength(); });
		weakest.push_back(*lowest);
		staying.erase(lowest);
	}
	return SplitOff(*army, weakest, nullptr) ? regiments : 0;
}

// Gathers about the given strength from the list, starting at its end, and returns what was found.
// Asked for 10000 from armies of 6000 and then 7000 in regiments of 1000, it takes the first whole
// and splits four regiments from the second. The result can exceed the request, as regiments are
// not divided: 4500 from the second army alone would give 5000.
int CAIPlanDefend::TakeStrengthFrom(const CUnitList& units, int strength)
{
	int left = strength;
	std::vector<CUnit*> whole;
	std::vector<CUnit*> listed = units.ToVector();
	for (auto it = listed.rbegin(); it != listed.rend() && left > 0; ++it)
	{
		CUnit* unit = *it;
		if (unit->IsInCombat() || unit->IsRetreating())
			continue;
		const int total = unit->GetTotalStrengthInt();
		if (total == 0)
			continue;
		if (total <= left)
		{
			// Whole armies are only noted here and change hands after the walk, so that no list is
			// altered while units are still being judged.
			whole.push_back(unit);
			left -= total;
			continue;
		}
		std::vector<CSubUnit*> staying = GetStayingSubUnits(*unit);
		std::vector<CSubUnit*> chosen;
		int wanted = left;
		// At least one sub-unit stays behind, so a split never empties the army, even if the
		// wanted strength is not reached.
		while (wanted > 0 && staying.size() > 1)
		{
			auto best = staying.begin();
			float bestValue = -1.0e30f;
			for (auto candidate = staying.begin(); candidate != staying.end(); ++candidate)
			{
				const float size = (*candidate)->GetStrength().ToFloat();
				// Normally the largest sub-unit goes first. A plan with a quota weighs size by
				// speed above 0.5: of two with 1000 men, speed 1.0 scores 500 and speed 0.7 only
				// 200.
				const float value = HasQuota() ? ((*candidate)->GetSpeed().ToFloat() - 0.5) * size : size;
				if (value > bestValue)
				{
					bestValue = value;
					best = candidate;
				}
			}
			chosen.push_back(*best);
			wanted -= (*best)->GetStrengthInt();
			staying.erase(best);
		}
		if (SplitOff(*unit, chosen, nullptr))
			left = wanted;
	}
	for (CUnit* unit : whole)
		AddArmy(unit);
	return strength - left;
}

// Province scores

namespace
{
// Stands for an arrival that cannot be told because the target is not next door. It is so far off
// that a unit marching out of the target will practically always count as gone by then.
constexpr float FAR_DAYS = 100000.0f;

// Whole days from today to the date.
float FloatDaysUntil(const CDate& date)
{
	const int32_t now = CGameState::GetInstance()->GetDate().GetHours();
	return static_cast<float>((date.GetHours() - now) / CDate::HOURS_PER_DAY);
}

bool IsNextTo(const CProvince* from, const CProvince* to)
{
	if (from == nullptr || to == nullptr)
		return false;
	const std::vector<CProvince*> neighbours = CAIKing::GetLandNeighbours(*from);
	return std::find(neighbours.begin(), neighbours.end(), to) != neighbours.end();
}

bool IsUnownedTag(const CCountryTag& owner)
{
	return !owner.IsValid() || owner.GetText() == "XXX";
}

float Thousands(CFixedPoint strength)
{
	return strength.ToFloat() / 1000.0f;
}

float DistanceBetween(const CProvince* from, const CProvince* to)
{
	return from != nullptr && to != nullptr ? from->GetDistanceTo(*to).ToFloat() : 0.0f;
}

bool IsCapitalOfOwner(const CProvince& province)
{
	const CCountry* owner = province.GetOwner().IsValid() ? province.GetOwner().GetCountry() : nullptr;
	return owner != nullptr && owner->GetCapital() == province.GetId();
}
}

bool CAIPlanDefend::IsOwn(const CCountryTag& tag) const
{
	return tag.IsValid() && tag.GetIndex() == GetCountryTag().GetIndex();
}

bool CAIPlanDefend::IsAccessible(const CCountryTag& tag) const
{
	if (IsOwn(tag))
		return true;
	const CCountry* country = GetCountryTag().GetCountry();
	return country != nullptr && tag.IsValid() && country->HasAccessTo(tag, false);
}

// In thousands, with our own units at full combat strength and others at their present one.
// Friendly and enemy sums in the scores are built from this, so they can be compared directly.
float CAIPlanDefend::StrengthOf(const CUnit& unit) const
{
	return Thousands(IsOwn(unit.GetCountry()) ? unit.GetFullCombatStrength() : unit.GetCombatStrength());
}

int CAIPlanDefend::CountHostileRegiments(const CProvince& province) const
{
	int regiments = 0;
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->IsArmy() && IsHostile(unit->GetCountry()))
			regiments += unit->GetNumSubUnits();
	}
	return regiments;
}

bool CAIPlanDefend::IsIdleSupport(const CUnit& unit) const
{
	// Another country's plans are not read while their own thread may change them: its army on no march is idle.
	if (unit.GetCountry().GetIndex() != GetCountryTag().GetIndex())
		return !unit.IsMoving();
	const CAIAgent* agent = unit.GetAgent();
	if (agent == nullptr || !agent->IsDefendPlan())
		return false;
	// The cast relies on the IsDefendPlan test just above; any other kind of agent must not get
	// this far.
	const auto* plan = static_cast<const CAIPlanDefend*>(agent);
	return !plan->IsRecovering() && plan->GetTarget() == 0;
}

// Gives the cost of sending the army to the province; the lowest cost wins and REFUSED rules it
// out. It first adds up friends and enemies in and around the province. Without an enemy, friendly
// ground is rated as a post to hold and returned early. Otherwise it checks whether others already
// handle the matter, and what remains is distance, cut down step by step by what makes the
// province attractive.
float CAIPlanDefend::ScoreProvince(const CUnit* army, const CProvince* province)
{
	const CCountry* country = GetCountryTag().GetCountry();
	CAIKing* king = GetDefenceKing();
	if (army == nullptr || province == nullptr || country == nullptr || king == nullptr)
		return REFUSED;
	const CProvince* location = army->GetLocation();
	const bool samePlan = king->GetPlanForProvince(*province) == this;
	const float arrivalLimit =
		IsNextTo(location, province) ? FloatDaysUntil(army->GetArrivalDate(province)) : FAR_DAYS;
	float friendly = 0.0f;
	float enemy = 0.0f;
	int rebelRegiments = 0;
	float rebelStrength = 0.0f;
	std::vector<const CUnit*> counted;
	for (const CUnit* unit : province->GetUnits())
	{
		if (unit->IsNavy() || unit == army)
			continue;
		const CCountryTag& tag = unit->GetCountry();
		if (IsAccessible(tag))
		{
			// A unit with somewhere else to go is leaving.
			if (HeadingOf(*unit, GetCountryTag()) != 0 && !unit->IsInCombat())
				continue;
			friendly += StrengthOf(*unit);
			counted.push_back(unit);
		}
		else if (IsHostile(tag))
		{
			// An enemy on the move is left out if it will be gone before we arrive, unless it is
			// marching to where our army stands, for then the two will meet. One that retreats
			// without marching is left out too. An enemy in battle is tied down and counts in
			// full.
			if (!unit->IsInCombat() && (unit->IsMoving() || unit->IsRetreating()))
			{
				if (!unit->IsMoving())
					continue;
				if (unit->GetNextProvince() != location && FloatDaysUntil(unit->GetArrivalDate(nullptr)) < arrivalLimit)
					continue;
			}
			enemy += StrengthOf(*unit);
			if (tag.IsRebel())
			{
				rebelRegiments += unit->GetNumSubUnits();
				rebelStrength += StrengthOf(*unit);
			}
		}
	}
	const CCountryTag controller = province->GetController();
	const bool hostileController = IsHostile(controller);
	const CCountryTag owner = province->GetOwner();
	int ownNeighbours = 0;
	int hostileCities = 0;
	bool bordersOurGround = false;
	bool threatNextDoor = false;
	bool hostileArmyAdjacent = false;
	bool retreatingEnemy = false;
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*province))
	{
		if (IsOwn(neighbour->GetController()))
		{
			++ownNeighbours;
			if (hostileController)
				bordersOurGround = true;
		}
		if (neighbour->IsCity() && neighbour->GetOwner() == neighbour->GetController() &&
			neighbour->GetOwner() == owner && IsHostile(neighbour->GetOwner()))
			++hostileCities;
		if (IsOwn(controller) && neighbour->GetController().IsValid() &&
			king->IsWarTarget(neighbour->GetController().GetIndex()))
			threatNextDoor = true;
		for (const CUnit* unit : neighbour->GetUnits())
		{
			const CCountryTag& tag = unit->GetCountry();
			// Rebels next door matter only on land our country owns.
			if (!unit->IsArmy() || !IsHostile(tag) || (tag.IsRebel() && !IsOwn(neighbour->GetOwner())))
				continue;
			hostileArmyAdjacent = true;
			if (!unit->IsInCombat() && (unit->IsMoving() || unit->IsRetreating()) && unit->GetNextProvince() == province)
			{
				// An enemy about to step into the province counts as if it were there already. If
				// it is fleeing from our army's own province and has at least 0.4 of our
				// regiments, say four against ten, it is worth a pursuit and is marked as such.
				enemy += StrengthOf(*unit);
				if (unit->IsRetreating() && neighbour == location &&
					static_cast<float>(unit->GetNumSubUnits()) >= 0.4f * static_cast<float>(army->GetNumSubUnits()))
					retreatingEnemy = true;
			}
		}
	}
	// The division is done in whole numbers before the conversion, so a defence value of 2999 asks
	// for 2 thousand and not 3.
	const float requirement = static_cast<float>(GetProvinceDefenceValue(*province) / 1000);
	const CCountryTag effective = province->GetEffectiveController();
	if (enemy == 0.0f)
	{
		if ((IsOwn(effective) || !IsHostile(effective)) && (!hostileController || friendly >= requirement))
		{
			// A post with nobody to fight starts above REFUSED, and every friend there makes it
			// dearer, which spreads the armies out. Only the discounts below can make it
			// attractive: the plan's base, a hostile army next door, or a war target across the
			// border in peace.
			float cost = friendly + REFUSED;
			if (threatNextDoor && !country->IsAtWar())
			{
				// Before war breaks out armies gather at the threatened border, but only as many
				// as can be fed. The supply limit has to cover this whole plan and the armies of
				// other plans that stand in the province or are bound for it.
				float others = 0.0f;
				for (const CUnit* unit : country->GetUnits())
				{
					const int goal = unit->GetAIDestination() != 0
										 ? unit->GetAIDestination()
										 : (unit->GetLocation() != nullptr ? unit->GetLocation()->GetId() : 0);
					if (unit->IsArmy() && unit->GetAgent() != this && goal == province->GetId())
						others += StrengthOf(*unit);
				}
				const float own = Thousands(m_Armies.GetTotalStrength());
				if (Thousands(province->GetSupplyLimit(GetCountryTag(), false)) >= own + others)
					cost -= 20000.0f;
			}
			if (province->GetId() == m_Province)
				cost -= 10000.0f;
			if (hostileArmyAdjacent)
			{
				if (IsOwn(owner))
					cost -= 500.0f;
				else if (IsOwn(controller))
					cost -= 400.0f;
				cost -= 20000.0f;
			}
			return cost;
		}
		if (IsUnownedTag(owner))
			return UNOWNED;
	}
	else if (!samePlan)
	{
		// A plan nearer the trouble that is strong enough handles it.
		const CAIPlanDefend* nearest = king->FindNearestDefendPlan(*province);
		if (nearest != nullptr && nearest != this)
		{
			float strength = 0.0f;
			for (const CUnit* unit : const_cast<CAIPlanDefend*>(nearest)->m_Armies)
				strength += Thousands(unit->GetFullCombatStrength());
			if (strength > enemy)
				return REFUSED;
		}
	}
	// Our armies already heading there, or idle next to it, that are no farther than this one.
	const float reach = location != nullptr ? static_cast<float>(location->GetDistanceTo(*province).GetRaw() / 1000) : 0.0f;
	for (const CUnit* unit : country->GetUnits())
	{
		if (!unit->IsArmy() || unit->GetAgent() == this || unit->GetLocation() == nullptr ||
			std::find(counted.begin(), counted.end(), unit) != counted.end())
			continue;
		const bool heading = unit->GetAIDestination() == province->GetId();
		const bool idleNextTo = unit->GetAIDestination() == 0 && !unit->IsInCombat() && !unit->IsInSiege() &&
								IsNextTo(unit->GetLocation(), province) && IsIdleSupport(*unit);
		if ((heading || idleNextTo) &&
			static_cast<float>(unit->GetLocation()->GetDistanceTo(*province).GetRaw() / 1000) <= reach)
		{
			// Help that is on the way and no farther off than this army counts as present, so two
			// plans do not both rush to the same spot. The list of counted units keeps an army
			// already added above from being added twice.
			friendly += StrengthOf(*unit);
			counted.push_back(unit);
		}
	}
	bool weak = false;
	if (friendly > 0.0f)
	{
		// Friends with a third more strength than the enemy need no help: against 9, 12 is enough
		// and 11 is not. A sizeable fleeing enemy raises the demand to double, so that more join
		// the pursuit. Without an enemy, friends suffice if they match the defence requirement.
		const float ratio = retreatingEnemy ? 2.0f : 1.33f;
		if (friendly >= ratio * enemy)
		{
			if (enemy > 0.0f)
				return REFUSED;
			if (requirement <= friendly)
				return REFUSED;
		}
		else
			weak = true;
	}
	// Neighbours under our control make the way cheaper: a distance of 300 costs 100 with one of
	// them and 50 with four. The 2 keeps the divisor above zero when there are none.
	float cost = DistanceBetween(location, province) / static_cast<float>(ownNeighbours + 2);
	if (province->IsCity())
		cost *= 0.3f;
	else
		cost += 100.0f * static_cast<float>(hostileCities);
	if (country->IsDominanceObjective(province->GetId()))
	{
		cost *= 0.75f;
		if (!IsOwn(controller))
			cost *= 0.5f;
	}
	if (IsOwn(owner) && !IsOwn(effective))
		cost *= 0.66f;
	if (bordersOurGround)
		cost *= 0.9f;
	if (enemy > 0.0f)
	{
		// The odds against us, with 1 added to both sides so that small forces do not give extreme
		// values. An enemy of 9 against an army of 9 gives 10/10 = 1.0: too much for the usual
		// 0.9, but accepted under the 1.2 used when rebels are among the enemy on our own land. A
		// quota halves the limit and so asks for better odds.
		const float force = (enemy + 1.0f) / (friendly + 1.0f + Thousands(army->GetFullCombatStrength()));
		float threshold = rebelStrength > 0.0f && IsOwn(owner) ? 1.2f : 0.9f;
		if (HasQuota())
			threshold *= 0.5f;
		if (force > threshold)
		{
			// Only a plan with a single army reports a shortage here; with several, joining them
			// may already be enough.
			if (m_Armies.GetCount() == 1)
				m_ShortOfRegiments = true;
			return REFUSED;
		}
		// The smaller the factor, the stronger the pull. Friends in a losing position attract
		// most, at 0.25, followed by hard fights and rebels at 0.33. An enemy below a fifth of our
		// strength gets 0.8, so a large army is not wasted on a small one while something better
		// is near.
		float factor = 0.5f;
		if (weak)
			factor = 0.25f;
		else if (force > 0.5f || rebelRegiments > 0)
			factor = 0.33f;
		else if (force < 0.2f)
			factor = 0.8f;
		cost *= factor;
		if (IsCapitalOfOwner(*province))
			cost *= 0.7f;
		if (country->GetCapital() == province->GetId())
		{
			if (samePlan)
				cost *= 0.5f;
			// Fixed discounts come after the factors, which would otherwise shrink them. They can
			// push the cost below zero, and that is meant to be compared like any other cost.
			cost -= 100.0f;
		}
		if (retreatingEnemy)
			cost -= 300.0f;
	}
	else
	{
		if (weak)
			cost -= 5.0f * Thousands(province->GetGarrison());
		if (IsCapitalOfOwner(*province))
			cost *= 0.7f;
	}
	return cost;
}

namespace
{
// The weights of the strike score.
float g_StrikeComingWeight = 10.0f;
float g_StrikeAroundWeight = 5.0f;
float g_StrikeEnemyAroundWeight = 200.0f;
float g_StrikeEnemyHereWeight = 500.0f;
float g_StrikeFriendHereWeight = 10.0f;
}

// The cost for a plan with a quota, lower being better as in ScoreProvince, but without weighing
// strengths: units are counted by number. Enemies in or near the province make it dear, and
// friends a little dearer, which spreads the strike. A hostile city at distance 50 with nobody
// around costs 150, times 0.9 and 0.8, so 108.
float CAIPlanDefend::ScoreStrikeProvince(const CUnit* army, const CProvince* province) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (army == nullptr || province == nullptr || country == nullptr)
		return REFUSED;
	int here = 0;
	int enemiesHere = 0;
	for (const CUnit* unit : province->GetUnits())
	{
		if (unit->IsNavy() || unit == army)
			continue;
		if (IsAccessible(unit->GetCountry()))
			++here;
		else if (IsHostile(unit->GetCountry()))
			++enemiesHere;
	}
	const CCountryTag owner = province->GetOwner();
	int hostileCities = 0;
	int around = 0;
	int coming = 0;
	int enemiesAround = 0;
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*province))
	{
		if (neighbour->IsCity() && neighbour->GetOwner() == neighbour->GetController() &&
			neighbour->GetOwner() == owner && IsHostile(neighbour->GetOwner()))
			++hostileCities;
		for (const CUnit* unit : neighbour->GetUnits())
		{
			if (unit->IsNavy())
				continue;
			if (IsOwn(unit->GetCountry()) || !IsHostile(unit->GetCountry()))
			{
				// A friend next door that is heading into the province counts twice, as being
				// around and as coming, which makes 15 with the weights above.
				++around;
				if (unit->GetDestination() == province || HeadingOf(*unit, GetCountryTag()) == province->GetId())
					++coming;
			}
			else if (!unit->IsInCombat())
				++enemiesAround;
		}
	}
	const bool hostileController = IsHostile(province->GetController());
	// Ground that is not hostile starts 2000 dearer, so a strike goes for enemy land unless that
	// is far away or well guarded.
	const float base = IsOwn(province->GetController()) || !hostileController ? 2100.0f : 100.0f;
	float cost = g_StrikeComingWeight * static_cast<float>(coming) + g_StrikeAroundWeight * static_cast<float>(around) +
				 g_StrikeEnemyAroundWeight * static_cast<float>(enemiesAround) +
				 g_StrikeEnemyHereWeight * static_cast<float>(enemiesHere) +
				 g_StrikeFriendHereWeight * static_cast<float>(here) + DistanceBetween(army->GetLocation(), province) + base;
	if (!province->IsCity())
		cost += 100.0f * static_cast<float>(hostileCities);
	else
	{
		cost *= 0.9f;
		if (hostileController)
			cost *= 0.8f;
		if (country->IsDominanceObjective(province->GetId()))
			cost *= 0.8f;
	}
	if (IsCapitalOfOwner(*province))
		cost *= 0.7f;
	if (country->GetCapital() == province->GetId())
		cost *= 0.8f;
	// The present goal gets a small discount, and a siege under way at the army's location a large
	// one. This keeps the army from turning back and forth between provinces of nearly equal cost.
	if (army->GetDestination() == province || army->GetAIDestination() == province->GetId())
		cost *= 0.9f;
	if (army->GetLocation() == province && province->HasSiege())
		cost *= 0.5f;
	return cost;
}

std::vector<CProvince*> CAIPlanDefend::CollectTargetCandidates(const CArea& area) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	std::vector<CProvince*> candidates = area.GetProvinces();
	for (const CArea::SLink& link : area.GetLinks())
	{
		if (link.area == nullptr || link.area->GetProvinces().empty())
			continue;
		// The first province speaks for its whole area: if the country may enter it, or rebels
		// hold it, all provinces of the area are added. IsCandidateTarget later tests each one by
		// itself.
		const CProvince* first = link.area->GetProvinces().front();
		if ((country != nullptr && country->CanEnterProvince(*first)) || first->GetController().IsRebel())
			candidates.insert(candidates.end(), link.area->GetProvinces().begin(), link.area->GetProvinces().end());
	}
	return candidates;
}

// Searches the army's area and the linked ones for the province with the lowest score. The bound
// works both ways: on entry a cost has to be strictly below it, and on return it holds the
// winner's cost. The result 0 means to stay put. If nothing qualifies, the army is sent to the
// base province with a bound of 0, unless it is already there or the lead is in contact with the
// enemy.
template <class Score>
int CAIPlanDefend::FindCheapest(const CUnit* army, float& bound, Score score)
{
	const CProvince* location = army != nullptr ? army->GetLocation() : nullptr;
	const CArea* area = location != nullptr ? location->GetArea() : nullptr;
	if (area == nullptr)
	{
		bound = 0.0f;
		return m_Province;
	}
	int best = 0;
	for (const CProvince* province : CollectTargetCandidates(*area))
	{
		if (!IsCandidateTarget(army, province))
			continue;
		const float cost = score(province);
		if (cost < bound)
		{
			bound = cost;
			best = province->GetId();
		}
	}
	if (best != 0)
		return best;
	if (IsLeadInContact() && IsCandidateTarget(army, location))
		return 0;
	if (location->GetId() == m_Province)
		return 0;
	bound = 0.0f;
	return m_Province;
}

int CAIPlanDefend::FindBestTarget(const CUnit* army, float& bound)
{
	return FindCheapest(army, bound, [this, army](const CProvince* province) { return ScoreProvince(army, province); });
}

int CAIPlanDefend::FindBestStrikeTarget(const CUnit* army, float& bound)
{
	return FindCheapest(
		army, bound, [this, army](const CProvince* province) { return ScoreStrikeProvince(army, province); });
}

// Tells whether the army can enter without facing more strength than it would have beside it. Both
// sums get 1 added, and an even match passes: 10 against 10 gives 11/11, while an enemy of 11
// gives 12/11 and is refused. An army at sea or without a location is always let through.
bool CAIPlanDefend::IsSafeToEnter(const CUnit* army, const CProvince* province) const
{
	const CProvince* location = army != nullptr ? army->GetLocation() : nullptr;
	if (location == nullptr || !location->IsLand() || province == nullptr)
		return true;
	const float arrivalLimit = IsNextTo(location, province) ? FloatDaysUntil(army->GetArrivalDate(province)) : FAR_DAYS;
	float friendly = Thousands(army->GetFullCombatStrength());
	float enemy = 0.0f;
	bool friendsThere = false;
	for (const CUnit* unit : province->GetUnits())
	{
		if (unit->IsNavy() || unit->IsRetreating() || unit == army)
			continue;
		// Gone before we arrive.
		if (unit->IsMoving() && !unit->IsInCombat() && FloatDaysUntil(unit->GetArrivalDate(nullptr)) < arrivalLimit)
			continue;
		if (IsHostile(unit->GetCountry()))
			enemy += StrengthOf(*unit);
		else if (IsAccessible(unit->GetCountry()))
		{
			friendly += StrengthOf(*unit);
			friendsThere = true;
		}
	}
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*province))
	{
		for (const CUnit* unit : neighbour->GetUnits())
		{
			if (unit->IsNavy() || unit->IsInCombat() || unit == army)
				continue;
			const CProvince* next = unit->GetNextProvince();
			if (next != nullptr && next != province)
				continue;
			const bool counts = next == province || (IsAccessible(unit->GetCountry()) && !unit->IsInSiege() &&
														IsIdleSupport(*unit));
			if (!counts)
				continue;
			if (IsHostile(unit->GetCountry()))
			{
				// Hostile armies marching in count in full if no friend holds the province. If one
				// does, they count by half, and only when they arrive within four days.
				if (!friendsThere)
					enemy += StrengthOf(*unit);
				else if (FloatDaysUntil(unit->GetArrivalDate(province)) <= 4.0f)
					enemy += 0.5f * StrengthOf(*unit);
			}
			else if (IsAccessible(unit->GetCountry()))
				friendly += StrengthOf(*unit);
		}
	}
	return (enemy + 1.0f) / (friendly + 1.0f) <= 1.0f;
}

// Finds a neighbouring province to withdraw to, or null. On entry days is the time the caller
// would like to spend: every later day costs a tenth of a point. On success it holds the days of
// the chosen march; otherwise it is left untouched. Provinces farther than maxDays are not
// considered.
CProvince* CAIPlanDefend::FindFallbackProvince(const CUnit* army, int& days, int maxDays, bool countHostiles) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	const CProvince* location = army != nullptr ? army->GetLocation() : nullptr;
	if (location == nullptr || country == nullptr)
		return nullptr;
	CProvince* best = nullptr;
	float bestScore = -1.0f;
	int bestDays = days;
	for (CProvince* neighbour : CAIKing::GetLandNeighbours(*location))
	{
		if (!country->CanEnterProvince(*neighbour) || !army->CanEnter(*neighbour))
			continue;
		const int arrival = static_cast<int>(FloatDaysUntil(army->GetArrivalDate(neighbour)));
		if (arrival > maxDays)
			continue;
		const int hostile = CountHostileRegiments(*neighbour);
		// A few enemies do not rule a province out, as long as they stay below half of our
		// regiments in whole numbers: an army of ten accepts up to four, one of nine up to three.
		// Each still costs 100 points, as much as a hundred days of marching.
		if (!(hostile < 1 || hostile < army->GetNumSubUnits() / 2))
			continue;
		float score = static_cast<float>(1000 - arrival) - 100.0f * static_cast<float>(hostile) +
					  Thousands(neighbour->GetSupplyLimit(GetCountryTag(), false));
		for (const CProvince* next : CAIKing::GetLandNeighbours(*neighbour))
		{
			if (next == location)
				continue;
			if (IsOwn(next->GetController()))
				score += 5.0f;
			if (IsOwn(next->GetOwner()))
				score += 2.0f;
			if (next->IsOwnedPort())
				score += 1.0f;
			if (countHostiles)
				score -= static_cast<float>(CountHostileRegiments(*next));
		}
		if (days < arrival)
			score -= static_cast<float>(arrival - days) / 10.0f;
		if (score > bestScore)
		{
			bestScore = score;
			best = neighbour;
			bestDays = arrival;
		}
	}
	if (best != nullptr)
		days = bestDays;
	return best;
}

CProvince* CAIPlanDefend::PickAreaProvince(const CArea* area) const
{
	const CUnit* lead = GetFirstArmy();
	if (area == nullptr || lead == nullptr)
		return nullptr;
	const std::vector<CProvince*>* ports = &area->GetPorts();
	// A rebel area without ports borrows those of the first linked area under our control. That
	// area's list may be empty as well, and then the result is null.
	if (area->GetController().IsRebel() && ports->empty())
	{
		for (const CArea::SLink& link : area->GetLinks())
		{
			if (link.area != nullptr && IsOwn(link.area->GetController()))
			{
				ports = &link.area->GetPorts();
				break;
			}
		}
	}
	CProvince* best = nullptr;
	float bestCost = UNOWNED;
	for (CProvince* port : *ports)
	{
		// The nearest port wins after the adjustments: our own at distance 700 counts as 300 and
		// beats a hostile one at 350. Ports of countries that are neither ours nor hostile are
		// 5000 dearer and serve as a last resort.
		float cost = DistanceBetween(lead->GetLocation(), port);
		if (IsOwn(port->GetOwner()))
			cost -= 400.0f;
		else if (!IsHostile(port->GetOwner()))
			cost += 5000.0f;
		if (cost < bestCost)
		{
			bestCost = cost;
			best = port;
		}
	}
	return best;
}

// Tells whether a province may be scored at all for this army. Our own land always may; foreign
// land must be open to entry. With access to the owner or the effective controller that is enough,
// while otherwise both have to be hostile and the province has to be safe to besiege or connected
// to our side.
bool CAIPlanDefend::IsCandidateTarget(const CUnit* army, const CProvince* province) const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (army == nullptr || province == nullptr || country == nullptr)
		return false;
	// A besieging army does not get its own location as a new target, since it is already at work
	// there.
	if (army->IsInSiege() && province == army->GetLocation())
		return false;
	const CCountryTag owner = province->GetOwner();
	const CCountryTag effective = province->GetEffectiveController();
	if (IsOwn(owner) || IsOwn(effective))
		return true;
	if (!country->CanEnterProvince(*province))
		return false;
	if ((owner.IsValid() && country->HasAccessTo(owner, false)) ||
		(effective.IsValid() && country->HasAccessTo(effective, false)))
		return true;
	if (!(IsHostile(owner) && IsHostile(effective)))
		return false;
	if (IsSiegeSafe(*province))
		return true;
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*province))
	{
		const CCountryTag controller = neighbour->GetController();
		if (IsOwn(controller))
			return true;
		const bool partner = controller.IsValid() && country->IsInCoalitionWith(controller);
		if (partner)
			return true;
		// A neighbour that our side holds in effect, though another is still named as its
		// controller, is a weaker link. It counts only if a province owned by us or by a country
		// granting access lies next to it, so an army does not work its way ever deeper from one
		// such province to the next.
		const CCountryTag held = neighbour->GetEffectiveController();
		if (IsOwn(held) || (held.IsValid() && country->IsInCoalitionWith(held)))
		{
			for (const CProvince* next : CAIKing::GetLandNeighbours(*neighbour))
			{
				if (next->GetOwner().IsValid() && IsAccessible(next->GetOwner()))
					return true;
			}
		}
	}
	return false;
}

bool CAIPlanDefend::IsLeadInContact() const
{
	const CUnit* lead = GetFirstArmy();
	if (lead == nullptr)
		return false;
	const CArmy* army = AsArmy(const_cast<CUnit*>(lead));
	if ((army != nullptr && army->IsTransported()) || lead->IsInCombat() || lead->IsInSiege() || lead->IsRetreating())
		return true;
	const CProvince* location = lead->GetLocation();
	if (location == nullptr)
		return false;
	if (CountHostileRegiments(*location) > 0)
		return true;
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*location))
	{
		// Unowned land does not count as contact, whoever controls it, but hostile regiments
		// standing on it do.
		if ((!IsUnownedTag(neighbour->GetOwner()) && IsHostile(neighbour->GetController())) ||
			CountHostileRegiments(*neighbour) > 0)
			return true;
	}
	return false;
}

// Quiet means that the lead exists, is not in contact, and that no accessible area among its own
// and the linked ones has a hostile neighbour. Without a lead the answer is false; a lead outside
// any area is quiet.
bool CAIPlanDefend::IsAreaQuiet() const
{
	const CUnit* lead = GetFirstArmy();
	if (lead == nullptr || IsLeadInContact())
		return false;
	const CArea* area = lead->GetLocation() != nullptr ? lead->GetLocation()->GetArea() : nullptr;
	if (area == nullptr)
		return true;
	if (IsAccessible(area->GetController()) && area->HasHostileNeighbour(true))
		return false;
	for (const CArea::SLink& link : area->GetLinks())
	{
		if (link.area != nullptr && IsAccessible(link.area->GetController()) && link.area->HasHostileNeighbour(true))
			return false;
	}
	return true;
}

bool CAIPlanDefend::CanShipTo(const CProvince* province, int& needed, int& usable) const
{
	needed = 0;
	usable = 0;
	if (province == nullptr || province->GetPort() == nullptr)
		return false;
	const CAIKing* king = GetDefenceKing();
	const CCountry* country = GetCountryTag().GetCountry();
	if (king == nullptr || country == nullptr)
		return false;
	if (m_Navies.IsEmpty() && !king->AreContestedTargetsReady(*this))
		return false;
	const CUnit* lead = GetFirstArmy();
	if (lead == nullptr)
		return false;
	// All navies of the country are counted here, not just those of this plan.
	int capacity = 0;
	for (const CUnit* unit : country->GetUnits())
	{
		if (unit->IsNavy())
			capacity += unit->GetTransportCapacity();
	}
	if (capacity <= 0)
		return false;
	const int wanted = king->EstimateRegimentsNeeded(*province);
	const int size = lead->GetTransportSize();
	// The load that fits aboard has to reach half of the regiments the King expects to need. An
	// army of 10 with room for 4, where 9 are needed, gives 8 against 9 and falls short. It may
	// then sail only to the capital's area or one bordering it, from where help can follow.
	if (2 * std::min(size, capacity) < wanted)
	{
		const CProvince* capital = CGameState::GetInstance()->FindProvince(country->GetCapital());
		const CArea* home = capital != nullptr ? capital->GetArea() : nullptr;
		if (!IsNear(province->GetArea(), home))
			return false;
	}
	usable = std::min(size, capacity);
	needed = std::max(size, usable);
	return capacity >= usable;
}

bool CAIPlanDefend::IsNear(const CArea* area, const CArea* other)
{
	return area != nullptr && other != nullptr && (area == other || area->BordersArea(other));
}

bool CAIPlanDefend::CanMarchTo(const CProvince* province) const
{
	const CUnit* lead = GetFirstArmy();
	if (lead == nullptr || lead->GetLocation() == nullptr || province == nullptr)
		return false;
	return HasLandRoute(*lead->GetLocation(), *province);
}

bool CAIPlanDefend::HasLandRoute(const CProvince& from, const CProvince& to) const
{
	// Over touching supply areas the country may enter, from the one area to the other.
	const CCountry* country = GetCountryTag().GetCountry();
	const CArea* start = from.GetArea();
	const CArea* goal = to.GetArea();
	if (country == nullptr || start == nullptr || goal == nullptr)
		return false;
	std::vector<const CArea*> reached{start};
	// The list is both the queue and the record of areas seen, and no area is entered twice, so
	// the search ends even where links run in circles. It is walked by index because adding to a
	// vector may move its elements.
	for (std::size_t next = 0; next < reached.size(); ++next)
	{
		if (reached[next] == goal)
			return true;
		for (const CArea::SLink& link : reached[next]->GetLinks())
		{
			const CArea* area = link.area;
			if (area == nullptr || area->GetProvinces().empty() ||
				std::find(reached.begin(), reached.end(), area) != reached.end())
				continue;
			// Only the areas crossed on the way have to be open to the country; the goal is
			// accepted regardless, as it may well be enemy land.
			if (area == goal || country->CanEnterProvince(*area->GetProvinces().front()))
				reached.push_back(area);
		}
	}
	return false;
}

// Picks a port to land at from all the areas the King reports as threatened, or 0 if none will do.
// The cost decides across all areas; sorting by score matters only between ports of equal cost,
// where the one met first stays. The stable sort keeps equal scores in the King's order, so the
// same situation gives the same choice.
int CAIPlanDefend::ChooseLandingProvince(const CUnit* army) const
{
	const CAIKing* king = GetDefenceKing();
	if (army == nullptr || king == nullptr)
		return 0;
	std::vector<CAIKing::SThreatenedArea> entries;
	king->CollectThreatenedAreas(army->GetNumSubUnits(), entries);
	std::stable_sort(entries.begin(), entries.end(),
		[](const CAIKing::SThreatenedArea& a, const CAIKing::SThreatenedArea& b) { return a.score > b.score; });
	const float own = Thousands(army->GetTotalStrength());
	int best = 0;
	float bestCost = UNOWNED;
	for (const CAIKing::SThreatenedArea& entry : entries)
	{
		const CArea* area = entry.target != nullptr ? entry.target->GetArea() : nullptr;
		if (area == nullptr)
			continue;
		for (const CProvince* province : area->GetProvinces())
		{
			if (province->GetPort() == nullptr)
				continue;
			// Both in thousands of men.
			float hostile = 0.0f;
			for (const CUnit* unit : province->GetUnits())
			{
				if (IsHostile(unit->GetCountry()))
					hostile += Thousands(unit->GetTotalStrength());
			}
			// A port whose hostile forces equal or exceed our army is passed over, however near it
			// is.
			if (hostile >= own)
				continue;
			float cost = DistanceBetween(army->GetLocation(), province);
			if (IsOwn(province->GetOwner()))
				cost -= 400.0f;
			else if (!IsHostile(province->GetOwner()))
				cost += 5000.0f;
			if (cost < bestCost)
			{
				bestCost = cost;
				best = province->GetId();
			}
		}
	}
	return best;
}

// Adds to the sums it is given without resetting them, so a caller can total several provinces and
// has to start from its own values. Units in combat are left out, and so are those neither ours
// nor hostile. Our own units count with their present combat strength here, unlike in StrengthOf.
void CAIPlanDefend::SumStrengthIn(const CProvince* province, float& own, float& hostile) const
{
	if (province == nullptr)
		return;
	for (const CUnit* unit : province->GetUnits())
	{
		if (unit->IsInCombat())
			continue;
		if (!IsOwn(unit->GetCountry()) && IsHostile(unit->GetCountry()))
			hostile += Thousands(unit->GetCombatStrength());
		else if (IsOwn(unit->GetCountry()))
			own += Thousands(unit->GetCombatStrength());
	}
}
