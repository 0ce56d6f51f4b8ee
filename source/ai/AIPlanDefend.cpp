#include "ai/AIPlanDefend.h"

#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/CancelMovementCommand.h"
#include "military/EvadingCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/MergeUnitsCommand.h"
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

bool IsSlowerThanGarrison(const CSubUnit* subUnit)
{
	return subUnit->GetSpeed() < NAI::GARRISON_SPEED;
}

// A copy to walk while the walk may change the list.
template <class T>
std::vector<T> ToVector(const CList<T>& list)
{
	std::vector<T> values;
	for (const T& value : list)
		values.push_back(value);
	return values;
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
	const int value = fort > garrison ? fort : garrison;
	// The whole value goes through single precision on its way to fixed point, as the defender's estimate always has.
	const float rounded = static_cast<float>(value) + 0.0005f;
	const float scaled = rounded * 1000.0f;
	const auto raw = static_cast<std::int64_t>(std::floor(scaled));
	const std::int64_t product = raw * NSiege::DEFENDER_MULTIPLIER.GetRaw() / 1000;
	return static_cast<int>(product / 1000);
}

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
	const std::vector<CUnit*> navies = ToVector(m_Navies);
	for (CUnit* navy : navies)
		OfferUnit(king, navy);
}

bool CAIPlanDefend::IsPendingUnit(const CIdPair& id) const
{
	return std::find(m_PendingUnits.begin(), m_PendingUnits.end(), id) != m_PendingUnits.end();
}

void CAIPlanDefend::AdoptPendingUnits()
{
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
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	return king != nullptr && tag.IsValid() && king->IsHostile(tag);
}

// The decision step

int CAIPlanDefend::Decide()
{
	if (HasQuota())
		return ThinkStrike();
	if (m_CapitalPlan)
		return ThinkCapital();
	m_ShortOfRegiments = false;
	std::vector<const CProvince*> visited;
	bool merged = false;
	const std::vector<CUnit*> armies = ToVector(m_Armies);
	for (CUnit* army : armies)
	{
		if (army->GetAgent() != this)
			continue;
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
		if (std::find(visited.begin(), visited.end(), location) != visited.end())
			continue;
		if (IsSiegeSafe(*location))
			continue;
		SetUnitPosture(army);
		visited.push_back(location);
		if (location != m_OverSupplyProvince && !merged)
			merged = MergeArmiesAt(location, m_Armies, true, false);
	}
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
	const CCountry* country = GetCountryTag().GetCountry();
	if (country != nullptr && country->IsAtWar())
		return 1;
	return 2 + AIRandom() % 3;
}

void CAIPlanDefend::SetUnitPosture(CUnit* unit)
{
	if (!m_Evading && unit->IsEvading())
		PostCommand(new CEvadingCommand(*unit, false));
	const CArmy* army = AsArmy(unit);
	if (army == nullptr)
		return;
	if (army->IsRetreating() && !army->IsHidingInFortress())
		PostCommand(new CHideInFortressCommand(*unit, true));
	else if (army->IsHidingInFortress() && army->GetMaxMorale() > CFixedPoint() &&
			 army->GetMorale() > army->GetMaxMorale() * HIDING_MORALE_RATIO)
		PostCommand(new CHideInFortressCommand(*unit, false));
}

void CAIPlanDefend::SplitOffGarrison(CUnit* army)
{
	const auto& subUnits = army->GetSubUnits();
	const bool anyMobile = std::any_of(subUnits.begin(), subUnits.end(),
		[](const CSubUnit* subUnit) { return !IsSlowerThanGarrison(subUnit); });
	// A mixed army keeps its garrison regiments for now: splitting needs new army ids handed out in the
	// controllers' order, which the posting of the outboxes does not offer yet.
	if (anyMobile)
		return;
	if (CAIAgent* king = GetKing(); king != nullptr && king->IsActive())
		OfferUnit(king, army);
}

// Events and moves

void CAIPlanDefend::OnArmyMoved(CUnit* army)
{
	const CArmy* own = AsArmy(army);
	CProvince* location = army->GetLocation();
	if (army->GetAgent() != this || own == nullptr || own->IsTransported() || location == nullptr ||
		!location->IsLand() || army->IsRetreating())
		return;
	// The plan hears of its own army's step both as its agent and as a listener: once is enough.
	if (army == m_LastMovedArmy && location == m_LastMovedTo)
		return;
	m_LastMovedArmy = army;
	m_LastMovedTo = location;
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
	MergeArmiesAt(location, m_Armies, true, false);
}

bool CAIPlanDefend::MergeArmiesAt(CProvince* province, const CUnitList& units, bool keepAgents, bool forced)
{
	(void)keepAgents;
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
		if (unit != first && unit->GetLocation() == first->GetLocation() && !IsDetachment(unit) &&
			(ownArea || unit != lead) && unit->GetCountry().GetIndex() == GetCountryTag().GetIndex() &&
			!unit->IsInCombat() && !unit->IsRetreating())
			merging.push_back(unit);
	}
	if (merging.size() < 2)
		return false;
	PostCommand(new CMergeUnitsCommand(merging));
	return true;
}

void CAIPlanDefend::HaltArmy(CUnit* unit)
{
	SetAIDestination(*unit, 0);
	PostCommand(new CCancelMovementCommand(*unit));
}

int CAIPlanDefend::MoveArmy(CUnit* army, int province, bool noOrder, bool checkFirstStep)
{
	(void)checkFirstStep;
	if (province == 0)
		return MOVE_ARRIVED;
	CProvince* location = army->GetLocation();
	if (location != nullptr && location->GetId() == province)
	{
		if (HasAIDestination(*army))
			HaltArmy(army);
		return MOVE_ARRIVED;
	}
	const CProvince* destination = GetAIDestination(*army);
	if (destination != nullptr && destination->GetId() == province && !army->IsInCombat())
		return MOVE_ARRIVED;
	const CProvince* target = CGameState::GetInstance()->FindProvince(province);
	CList<int> path;
	if (target == nullptr || location == nullptr || !FindPath(CPathPolicyBasic(), army, location, target, path))
		return MOVE_NO_PATH;
	if (!noOrder && !path.IsEmpty())
		PostCommand(new CMoveOrderCommand(*army, ToVector(path)));
	SetAIDestination(*army, province);
	return MOVE_ORDERED;
}

// Safety

bool CAIPlanDefend::IsSiegeSafe(const CProvince& province) const
{
	const CCountryTag controller = province.GetController();
	if (!IsHostile(controller))
		return false;
	if (controller.IsRebel() && province.GetOwner().GetIndex() != GetCountryTag().GetIndex())
		return false;
	const CArea* area = province.GetArea();
	if (!IsHostile(province.GetEffectiveController()) || area == nullptr || area->GetProvinces().size() <= 1)
	{
		if (area == nullptr || !area->HasHostileNeighbour(false))
			return false;
	}
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return false;
	for (const CCountryTag& enemyTag : country->GetEnemies())
	{
		const CCountry* enemy = enemyTag.GetCountry();
		if (enemy == nullptr)
			continue;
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

// Splits

int CAIPlanDefend::MoveByTransport(CUnit* unit, int province)
{
	(void)unit;
	(void)province;
	return MOVE_ARRIVED;
}

bool CAIPlanDefend::TrimArmy(CUnit* army, int regiments)
{
	(void)army;
	(void)regiments;
	return false;
}

bool CAIPlanDefend::SplitOffStrength(CUnit* army, int strength)
{
	(void)army;
	(void)strength;
	return false;
}

bool CAIPlanDefend::SplitOffDetachment(CUnit* army, int size)
{
	(void)army;
	(void)size;
	return false;
}

bool CAIPlanDefend::SplitOffTransportLoad(CUnit* army, int load)
{
	(void)army;
	(void)load;
	return false;
}

bool CAIPlanDefend::SplitOffMobile(CUnit* army)
{
	(void)army;
	return false;
}

int CAIPlanDefend::TakeStrengthFrom(const CUnitList& units, int strength)
{
	(void)units;
	(void)strength;
	return 0;
}

int CAIPlanDefend::TakeRegimentsFromArmy(CUnit* army, int regiments)
{
	(void)army;
	(void)regiments;
	return 0;
}

// Province scores

float CAIPlanDefend::ScoreProvince(const CUnit* army, const CProvince* province)
{
	(void)army;
	(void)province;
	return REFUSED;
}

float CAIPlanDefend::ScoreStrikeProvince(const CUnit* army, const CProvince* province) const
{
	(void)army;
	(void)province;
	return REFUSED;
}

int CAIPlanDefend::FindBestTarget(const CUnit* army, float& bound)
{
	(void)army;
	bound = 0.0f;
	return m_Province;
}

int CAIPlanDefend::FindBestStrikeTarget(const CUnit* army, float& bound)
{
	(void)army;
	bound = 0.0f;
	return m_Province;
}

bool CAIPlanDefend::IsSafeToEnter(const CUnit* army, const CProvince* province) const
{
	(void)army;
	(void)province;
	return true;
}

CProvince* CAIPlanDefend::FindFallbackProvince(const CUnit* army, int& days, int maxDays, bool countHostiles) const
{
	(void)army;
	(void)days;
	(void)maxDays;
	(void)countHostiles;
	return nullptr;
}

CProvince* CAIPlanDefend::PickAreaProvince(const CArea* area) const
{
	(void)area;
	return nullptr;
}

bool CAIPlanDefend::IsCandidateTarget(const CUnit* army, const CProvince* province) const
{
	(void)army;
	(void)province;
	return false;
}

bool CAIPlanDefend::IsLeadInContact() const
{
	return false;
}

bool CAIPlanDefend::IsAreaQuiet() const
{
	return false;
}

bool CAIPlanDefend::CanShipTo(const CProvince* province, int& needed, int& usable) const
{
	(void)province;
	needed = 0;
	usable = 0;
	return false;
}

bool CAIPlanDefend::CanMarchTo(const CProvince* province) const
{
	(void)province;
	return false;
}

int CAIPlanDefend::ChooseLandingProvince(const CUnit* army) const
{
	(void)army;
	return 0;
}

void CAIPlanDefend::SumStrengthIn(const CProvince* province, float& own, float& hostile) const
{
	(void)province;
	(void)own;
	(void)hostile;
}
