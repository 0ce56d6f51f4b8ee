// The defence plan at home: its lead army keeps within the supply limit by splitting off detachments, withdraws
// from superior forces, holds sieges, goes back to the centre's area, gathers the plan's armies and picks the
// cheapest target; then the detachments spread around it and the other armies follow it.
#include "ai/AIPlanDefend.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/EvadingCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/MarchToGunsCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/Siege.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <map>

namespace
{
// The country's idea ability that sends its armies to the sound of the guns.
constexpr int MARCH_TO_GUNS_ABILITY = 1;
// Days before which nobody arrives.
constexpr int NEVER_DAYS = 10000;
// Larger than NEVER_DAYS, so when no enemy is on its way even an army that stands still (10000
// days) does not count as being caught. TryEvade also takes it as the limit on the days a fighting
// army may need to withdraw.
constexpr int NO_ENEMY_DAYS = 100000;
// Hours of the first counted day.
constexpr int DAY_ZERO_HOURS = 43800000;
// The lead army redirects to a cheaper target only when its last step takes at least this long.
constexpr int LONG_LAST_STEP_DAYS = 11;
// Beyond this many adjacencies ChooseGatheringProvince skips counting paths and answers the lead
// army's own province.
constexpr int MAX_GATHERING_ADJACENCIES = 20;

bool IsCarried(const CUnit* unit)
{
	const CArmy* army = unit->AsArmy();
	return army != nullptr && army->IsTransported();
}

// Strength in thousands of men.
float Strength(const CUnit& unit)
{
	// The raw value counts a thousand per man, so 12500000 gives 12.5.
	return static_cast<float>(unit.GetTotalStrength().GetRaw()) / 1000000.0f;
}

// Counts day boundaries, not spans of 24 hours: hours 43800023 and 43800025 are days 0 and 1, one
// day apart though only two hours pass.
int DayNumber(const CDate& date)
{
	return (date.GetHours() - DAY_ZERO_HOURS) / 24;
}

int DaysUntil(const CDate& date)
{
	return DayNumber(date) - DayNumber(CGameState::GetInstance()->GetDate());
}

// Days until the unit reaches the province (its next one when null).
int DaysToArrive(const CUnit& unit, const CProvince* province)
{
	return DaysUntil(unit.EstimateNextArrival(province));
}

bool IsLandNeighbourOf(const CProvince& province, const CProvince* other)
{
	if (other == nullptr)
		return false;
	const std::vector<CProvince*> neighbours = CAIKing::GetLandNeighbours(province);
	return std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end();
}

// The whole thousands a defender needs to hold the province.
int DefenceRequirement(const CProvince& province)
{
	// The division drops the remainder: a value of 6400 asks for 6.
	return CAIPlanDefend::GetProvinceDefenceValue(province) / 1000;
}

// Id 0 stands for no province, so it is answered with null and not looked up.
CProvince* FindProvinceOrNone(int id)
{
	return id != 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr;
}

// Hostile regiments of the country's enemies standing in the province.
int HostileRegimentsIn(const CProvince& province, const CUnit& own)
{
	int regiments = 0;
	for (const CUnit* unit : province.GetUnits())
	{
		if (unit->IsArmy() && own.IsHostileTo(*unit))
			regiments += unit->GetNumSubUnits();
	}
	return regiments;
}
}

// A snapshot in list order. UpdateDetachments and DirectSupportArmies move armies to the head of
// m_Armies while they walk, which would upset a loop over the list itself.
std::vector<CUnit*> CAIPlanDefend::ArmyVector() const
{
	std::vector<CUnit*> armies;
	for (CUnit* army : m_Armies)
		armies.push_back(army);
	return armies;
}

bool CAIPlanDefend::IsHostileTag(const CCountryTag& tag) const
{
	// Without a King nobody counts as hostile, and neither does an invalid tag.
	const CAIKing* king = GetDefenceKing();
	return king != nullptr && tag.IsValid() && king->IsHostile(tag);
}

// Sizes and limits

int CAIPlanDefend::GetNominalSize(const CUnit& army) const
{
	const CAIKing* king = GetDefenceKing();
	int men = 0;
	for (const CSubUnit* subUnit : army.GetSubUnits())
	{
		// Leaving out the regiments already on their way to another army keeps a later think from
		// splitting off the same surplus again while the transfers are still pending.
		if (king == nullptr || !king->IsLeaving(subUnit))
			men += subUnit->GetMaxStrengthInt();
	}
	return men / 1000;
}

int CAIPlanDefend::ScaleForeignSupplyLimit(int homeLimit)
{
	const int home = static_cast<int>(NMilitary::SUPPLY_HOMECOEFF.GetRaw() / 1000);
	const int controlled = static_cast<int>(NMilitary::SUPPLY_CONTROLLEDCOEFF.GetRaw() / 1000);
	// A home coefficient below one leaves nothing to scale by: such land feeds nobody from abroad.
	if (home == 0)
		return 0;
	// Multiplying first keeps the fraction until the last step: with parts 1 and 3 and a limit of
	// 10 this is 20 / 3 = 6.
	return controlled * homeLimit * 2 / home;
}

int CAIPlanDefend::GetLeadSupplyLimit(const CProvince& province, const CCountryTag& country)
{
	const int home = static_cast<int>(province.GetHomeSupplyLimit().GetRaw() / 1000);
	// The owner decides here, not the controller: occupied land gets the scaled limit even while
	// we hold it.
	if (province.GetOwner().GetIndex() != country.GetIndex())
		return ScaleForeignSupplyLimit(home);
	return home;
}

int CAIPlanDefend::GetDetachmentSize(int size, int limit)
{
	// With a limit of 20, size 30 gives max(min(10, 13), 7) = 10, size 40 gives max(min(20, 13),
	// 10) = 13 and size 60 gives max(min(40, 13), 15) = 15. A large surplus therefore takes
	// several thinks to shed.
	return std::max(std::min(size - limit, (2 * limit) / 3), size / 4);
}

bool CAIPlanDefend::IsEvasionDue(float enemy, float friendly, float ratio, int ownDays, int enemyDays)
{
	// The floor of 0.1 keeps zero against zero from passing the ratio test. Ties count as due: 15
	// against 10 at ratio 1.5 is enough, and so is an enemy arriving on the day the army would
	// leave.
	return enemy > 0.1f && enemy >= ratio * friendly && ownDays >= enemyDays;
}

bool CAIPlanDefend::IsMuchCheaper(float current, float candidate)
{
	// At a current cost of 200, a candidate of 149 is much cheaper and one of 150 is not. The
	// margin keeps an army from swinging between targets of nearly equal cost.
	return current - 50.0f > candidate;
}

// The home think

void CAIPlanDefend::ThinkHome()
{
	CUnit* lead = GetFirstArmy();
	if (lead == nullptr || lead->IsRetreating() || IsCarried(lead))
		return;
	CAIKing* king = GetDefenceKing();
	const CCountry* country = GetCountryTag().GetCountry();
	// When the King picks a siege to assault, the think ends here so that no later step marches
	// the besiegers away.
	if (!lead->IsMoving() && !lead->IsInCombat() && lead->IsInSiege() && king != nullptr &&
		king->ChooseAssaultSiege(m_Armies))
		return;
	if (!lead->IsMarchingToGuns() && country != nullptr && country->HasIdeaAbility(MARCH_TO_GUNS_ABILITY))
		PostCommand(new CMarchToGunsCommand(*lead, true));

	// Supply
	CProvince* location = lead->GetLocation();
	// Supply is judged where the army is going, so it sheds its surplus before it gets there. The
	// split itself happens where it stands.
	const CProvince* supplied = GetAIDestinationOrLocation(*lead);
	if (supplied != nullptr && location != nullptr)
	{
		const int limit = GetLeadSupplyLimit(*supplied, lead->GetCountry());
		const int size = GetNominalSize(*lead);
		// No split in a province under siege, which would thin out the besiegers.
		if (size > limit && !location->HasSiege())
		{
			// Remembered until the lead army stands still in another province in a think that
			// makes no split.
			m_OverSupplyProvince = location;
			SplitOffDetachment(lead, GetDetachmentSize(size, limit));
		}
		else if (!lead->IsMoving() && location != m_OverSupplyProvince)
			m_OverSupplyProvince = nullptr;
		// The size is the one measured before the split above. An overfull lead army thus leaves
		// no room, and the quarter of the limit in UpdateDetachments becomes the threshold.
		UpdateDetachments(limit, size);
	}
	if (location == nullptr)
		return;

	// Checked anew at every think, since the next province may have filled with enemies after the
	// order was given. A fighting army is left to its battle.
	if (lead->IsMoving() && !lead->IsInCombat() && !IsSafeToEnter(lead, lead->GetNextProvince()))
	{
		HaltArmy(lead);
		return;
	}

	// Evasion
	bool enemyComing = false;
	// While the withdrawal lasts, the rest of the think is skipped so that no new target turns the
	// army back. Once the destination is gone the flag falls and the normal think resumes, without
	// a new evasion check in this pass.
	if (m_Evading)
	{
		if (HasAIDestination(*lead))
		{
			// In hostile-controlled land that no hostile army is heading for, the withdrawal is
			// cut short, so the army can be given a target at the next think.
			if (!lead->IsInCombat() && location != nullptr && IsHostileTag(location->GetController()) &&
				king != nullptr && king->CollectHostileArmiesHeadingTo(*location).empty())
			{
				HaltArmy(lead);
				m_Evading = false;
			}
			return;
		}
		m_Evading = false;
	}
	else if (TryEvade(lead, enemyComing))
		return;
	if (lead->IsInCombat())
		return;

	// An approaching enemy that was not worth evading still pins the army: it gets no new target
	// and goes to the siege step at the end.
	if (!enemyComing && !ShouldHoldSiege(lead))
	{
		if (CProvince* home = FindAreaMove())
		{
			// The province becomes the plan's target; no march order is given here.
			SetTarget(home->GetId(), false);
			return;
		}
		if (ShouldGather())
		{
			MoveArmy(lead, ChooseGatheringProvince(), false, true);
			return;
		}
		if (country != nullptr && country->IsAtWar())
		{
			const float strength = lead->GetNavyStrengthRatio().ToFloat();
			const float morale = lead->GetNavyMoraleRatio().ToFloat();
			// Recovery starts below half strength or 0.15 morale but counts as finished only at
			// 0.75 and 0.8. An army at 0.6 and 0.5 does not start to recover, yet goes on if it
			// already was. The gap stops it from switching back and forth.
			if (strength < 0.5f || morale < 0.15f)
			{
				const int recovery = king != nullptr ? king->FindRecoveryProvince(*lead) : 0;
				if (recovery != 0)
				{
					m_Recovering = true;
					// No order when it is already there or on its way, so the march is not
					// restarted at every think.
					if (recovery != location->GetId() && recovery != lead->GetAIDestination())
						MoveArmy(lead, recovery, false, true);
				}
			}
			if (m_Recovering && (strength < 0.75f || morale < 0.8f) &&
				country->GetCoreControlShare().ToFloat() < 0.3f)
				return;
		}
		m_Recovering = false;
		// The highest cost stands for a destination that is no candidate, so nearly every real
		// target then beats it by the margin of IsMuchCheaper.
		float current = UNOWNED;
		const CProvince* heading = GetAIDestinationOrLocation(*lead);
		if (heading != nullptr && IsCandidateTarget(lead, heading))
			current = ScoreProvince(lead, heading);
		float best = UNOWNED;
		const int target = FindBestTarget(lead, best);
		if (target != 0)
		{
			bool redirect = false;
			const CProvince* next = lead->GetNextProvince();
			CProvince* candidate = FindProvinceOrNone(target);
			// A moving army turns aside only for a much cheaper target that it would not reach
			// just as well by going on. If the candidate borders the next province but not the
			// present one, the army finishes its step and can turn there.
			if (lead->IsMoving() && IsMuchCheaper(current, best) && target != lead->GetAIDestination() &&
				candidate != nullptr && next != nullptr &&
				(!IsLandNeighbourOf(*next, candidate) || IsLandNeighbourOf(*location, candidate)))
			{
				// On the last step, time already marched would be lost, so it turns only with at
				// least 11 days still to go, and not away from a hostile-held province or one with
				// enemy regiments in it. With further steps ahead it turns freely.
				if (next->GetId() == lead->GetAIDestination())
					redirect = DaysToArrive(*lead, nullptr) >= LONG_LAST_STEP_DAYS && !IsHostileTag(next->GetController()) &&
							   HostileRegimentsIn(*next, *lead) == 0;
				else
					redirect = true;
			}
			// An army without a destination takes the target whatever the margin; a marching one
			// needs the redirect.
			if (!HasAIDestination(*lead) || redirect)
				MoveArmy(lead, target, false, true);
		}
		else if (HasAIDestination(*lead))
			HaltArmy(lead);
		return;
	}

	// An enemy is coming or the siege is held: a siege detachment may stay behind while the lead army is free.
	if (lead->IsInSiege() && IsSiegeSafe(*location))
	{
		const int required = 1000 * DefenceRequirement(*location);
		// A defence value of 6400 requires 6000 men, so the lead army must have more than 9000 to
		// leave some behind. If other armies of the plan there have 2000, it splits off 4000.
		if (1.5f * static_cast<float>(required) < static_cast<float>(lead->GetTotalStrengthInt()))
		{
			int others = 0;
			for (const CUnit* army : m_Armies)
			{
				if (army != lead && army->GetLocation() == location)
					others += army->GetTotalStrengthInt();
			}
			if (others < required)
				SplitOffStrength(lead, required - others);
		}
	}
}

bool CAIPlanDefend::TryEvade(CUnit* army, bool& enemyComing)
{
	// Serves the lead army and the support armies alike. enemyComing is only ever raised here, so
	// the caller must clear it first. It can be true when the answer is false: an enemy comes, but
	// withdrawing is not due or not possible.
	CProvince* location = army->GetLocation();
	if (location == nullptr)
		return false;
	const CProvince* next = army->GetNextProvince();
	// A standing or fighting army will not be gone by itself, so its days are set far beyond a
	// usual march and an enemy's arrival comes first.
	int ownDays = NEVER_DAYS;
	if (army->IsMoving() && !army->IsInCombat())
		ownDays = DaysToArrive(*army, nullptr);
	const CCountry* country = GetCountryTag().GetCountry();
	auto isFriendly = [&](const CUnit& unit) {
		return unit.GetCountry().GetIndex() == GetCountryTag().GetIndex() ||
			   (country != nullptr && country->HasAccessTo(unit.GetCountry(), true));
	};
	// The army itself is in this sum. Friends marching in from next door are added below, so
	// expected help counts against evading.
	float friendly = 0.0f;
	for (const CUnit* unit : location->GetUnits())
	{
		if (unit->IsArmy() && isFriendly(*unit))
			friendly += Strength(*unit);
	}
	float enemy = 0.0f;
	int earliest = NO_ENEMY_DAYS;
	for (CProvince* neighbour : CAIKing::GetLandNeighbours(*location))
	{
		for (const CUnit* unit : neighbour->GetUnits())
		{
			// Units that stand still or fight next door are no threat yet. Those on the move count
			// when they head for this province or stand in the one the army is about to enter.
			if (!unit->IsArmy() || unit->IsInCombat() || !(unit->IsMoving() || unit->IsRetreating()))
				continue;
			if (unit->GetNextProvince() != location && (next == nullptr || unit->GetLocation() != next))
				continue;
			if (isFriendly(*unit))
				friendly += Strength(*unit);
			else if (IsHostileTag(unit->GetCountry()))
			{
				// Marching towards the enemy is no way out, so the days until the army's next step
				// no longer count as an escape.
				if (next == neighbour)
					ownDays = 1000;
				enemyComing = true;
				enemy += Strength(*unit);
				earliest = std::min(earliest, DaysToArrive(*unit, nullptr));
			}
		}
	}
	const bool inCapital = country != nullptr && country->GetCapital() == location->GetId();
	// The capital is held against longer odds: 10 friends withdraw from 15 elsewhere, but there
	// only from 30.
	if (!IsEvasionDue(enemy, friendly, inCapital ? 3.0f : 1.5f, ownDays, earliest))
		return false;
	const int maxDays = army->IsInCombat() ? NO_ENEMY_DAYS : ownDays - 1;
	int days = 0;
	CProvince* fallback = FindFallbackProvince(army, days, maxDays, army->IsInCombat());
	if (fallback == nullptr)
		return false;
	if (days >= maxDays && (!army->IsInCombat() || days >= earliest - 1))
		return false;
	m_Evading = true;
	if (!army->IsEvading())
		PostCommand(new CEvadingCommand(*army, true));
	// The first step is not checked, so that danger next door does not refuse the withdrawal
	// itself.
	MoveArmy(army, fallback->GetId(), false, false);
	return true;
}

bool CAIPlanDefend::ShouldHoldSiege(const CUnit* army) const
{
	if (!army->IsInSiege())
		return false;
	const CProvince* location = army->GetLocation();
	if (location == nullptr)
		return false;
	bool fleeing = false;
	int largestOther = 0;
	bool otherBesieger = false;
	for (const CUnit* unit : location->GetUnits())
	{
		if (!unit->IsArmy())
			continue;
		if (IsHostileTag(unit->GetCountry()) && unit->IsRetreating())
		{
			// An enemy retreating into a province the army could target is worth chasing, so the
			// siege is given up.
			const CProvince* next = unit->GetNextProvince();
			if (next != nullptr && IsCandidateTarget(army, next))
				fleeing = true;
		}
		if (unit != army && unit->IsInSiege())
		{
			otherBesieger = true;
			largestOther = std::max(largestOther, unit->GetNumSubUnits());
		}
	}
	// The largest besieger is the one set free and a smaller one carries on: 12 regiments beside 5
	// may go, 4 beside 5 stay. The flag is needed because a lone besieger would otherwise compare
	// with 0 and leave its siege.
	if ((otherBesieger && army->GetNumSubUnits() >= largestOther) || fleeing)
		return false;
	int hostileRegiments = 0;
	float rebels = 0.0f;
	for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*location))
	{
		for (const CUnit* unit : neighbour->GetUnits())
		{
			if (!unit->IsArmy() || !IsHostileTag(unit->GetCountry()))
				continue;
			if (unit->GetCountry().IsRebel())
				rebels += Strength(*unit);
			else
				hostileRegiments += unit->GetNumSubUnits();
		}
	}
	// Rebels draw the army off only when no other hostile regiments are next door. An army of 8
	// goes after up to 12.
	if (hostileRegiments == 0 && rebels > 0.0f && 1.5f * Strength(*army) >= rebels)
		return false;
	return true;
}

CProvince* CAIPlanDefend::FindAreaMove() const
{
	const CUnit* lead = GetFirstArmy();
	if (lead == nullptr || HasAIDestination(*lead))
		return nullptr;
	const CProvince* centre = FindProvinceOrNone(m_Province);
	const CArea* centreArea = centre != nullptr ? centre->GetArea() : nullptr;
	CProvince* home = PickAreaProvince(centreArea);
	const CProvince* location = lead->GetLocation();
	const CArea* area = location != nullptr ? location->GetArea() : nullptr;
	// Outside owned land, or when it is leaving, the army is sent home at once without asking
	// whether it can march or ship there. The answer may still be null if the centre's area offers
	// no province.
	if (location == nullptr || !location->GetOwner().IsValid() || location->GetOwner().GetIndex() == 0 ||
		area == nullptr || lead->IsLeaving())
		return home;
	// Work at hand comes first: a threatened area, a battle or a siege keeps the army where it is.
	if (home == nullptr || area->HasHostileNeighbour(true) || lead->IsInCombat() || lead->IsInSiege())
		return nullptr;
	// An area bordering the centre's is near enough.
	if (centreArea == nullptr || area == centreArea || area->BordersArea(centreArea))
		return nullptr;
	const CAIKing* king = GetDefenceKing();
	for (const CArea::SLink& link : area->GetLinks())
	{
		if (king != nullptr && link.area != nullptr && king->IsWarTarget(link.area->GetController().GetIndex()))
			return nullptr;
	}
	int needed = 0;
	int usable = 0;
	// Only the yes or no matters here; the two transport figures are not used.
	if (CanShipTo(home, needed, usable) || CanMarchTo(home))
		return home;
	return nullptr;
}

bool CAIPlanDefend::ShouldGather() const
{
	// With two armies in the list the lead army exists, so it needs no null check below.
	if (m_Armies.GetCount() < 2)
		return false;
	const CUnit* lead = GetFirstArmy();
	CProvince* location = lead->GetLocation();
	if (location == nullptr || IsSiegeSafe(*location) || lead->IsRetreating())
		return false;
	const CArea* area = location->GetArea();
	int sum = 0;
	for (const CUnit* army : m_Armies)
	{
		// Detachments are kept apart on purpose, so their regiments must not make the lead army
		// look scattered.
		if (army != lead && IsDetachment(army))
			continue;
		const CProvince* at = army->GetLocation();
		if ((at != nullptr && area != nullptr && at->GetArea() == area) || army->GetAIDestination() == location->GetId())
			sum += army->GetNumSubUnits();
	}
	// The sum includes the lead army's own regiments: 3 of 10 gather, 4 of 10 do not. The floor of
	// 1 avoids dividing by zero when nothing was counted.
	return static_cast<float>(lead->GetNumSubUnits()) / static_cast<float>(std::max(sum, 1)) < 0.33f;
}

int CAIPlanDefend::ChooseGatheringProvince() const
{
	if (m_Armies.GetCount() < 2)
		return m_Province;
	const CUnit* lead = GetFirstArmy();
	const CProvince* location = lead->GetLocation();
	const CProvince* destination = GetAIDestinationOrLocation(*lead);
	if (location == nullptr || destination == nullptr)
		return m_Province;
	int result = destination->GetId();
	const auto& adjacencies = location->GetTemplate()->GetAdjacencies();
	if (static_cast<int>(adjacencies.size()) > MAX_GATHERING_ADJACENCIES)
		return location->GetId();
	std::vector<int> counters(adjacencies.size(), 0);
	int total = 0;
	for (const CUnit* army : m_Armies)
	{
		if (army == lead)
			continue;
		// With an army already beside it, the lead army waits, since moving on would part them
		// again.
		if (army->GetLocation() == location)
			return location->GetId();
		if (!army->IsMoving())
			continue;
		// Waiting for an arrival needs supply for at least the lead army: 8 regiments ask for a
		// raw limit of 8000.
		if (army->GetNextProvince() == location && !IsHostileTag(location->GetController()) &&
			location->GetSupplyLimit(army->GetCountry(), false).GetRaw() >= 1000LL * lead->GetNumSubUnits())
			return location->GetId();
		// Each step of a marching army's path that is adjacent to the lead army counts as a vote
		// for that province.
		for (int step : army->GetPath())
		{
			for (size_t i = 0; i < adjacencies.size(); ++i)
			{
				if (adjacencies[i].neighbour == step)
				{
					++counters[i];
					++total;
				}
			}
		}
	}
	// Starting at half the votes demands a majority: of 5 votes a province needs 3, and a 2 to 2
	// tie leaves the destination as it was. Without votes no province passes either.
	int best = total / 2;
	for (size_t i = 0; i < adjacencies.size(); ++i)
	{
		if (counters[i] > best)
		{
			best = counters[i];
			result = adjacencies[i].neighbour;
		}
	}
	const CAIKing* king = GetDefenceKing();
	const CProvince* chosen = FindProvinceOrNone(result);
	// The meeting place must belong to this plan, so that the army does not wander into another
	// plan's ground; the centre is the fallback.
	if (king == nullptr || chosen == nullptr || king->GetPlanForProvince(*chosen) != this)
		return m_Province;
	return result;
}

// Detachments

void CAIPlanDefend::UpdateDetachments(int supplyLimit, int leadSize)
{
	CUnit* lead = GetFirstArmy();
	if (lead == nullptr)
		return;
	const CProvince* leadLocation = lead->GetLocation();
	const CArea* leadArea = leadLocation != nullptr ? leadLocation->GetArea() : nullptr;
	const std::vector<CUnit*> armies = ArmyVector();
	// Index 0 is the lead army. With a limit of 20 and a lead of 12, an army in its area above 8
	// becomes a detachment; with a lead of 18 the threshold is 20 / 4 = 5. Smaller ones stay
	// support armies that may share its province.
	for (size_t i = 1; i < armies.size(); ++i)
	{
		CUnit* army = armies[i];
		const int size = GetNominalSize(*army);
		if (IsDetachment(army))
		{
			if (size > 2 * leadSize)
			{
				// The two change roles: a detachment of 11 takes over from a lead of 5, which
				// becomes a detachment. It is removed from the list before it goes in at the head,
				// so it is not listed twice. Later armies are then compared with the new lead.
				std::erase(m_Detachments, army->GetPair());
				m_Detachments.push_back(lead->GetPair());
				m_Armies.RemoveValue(army);
				m_Armies.InsertBefore(army, m_Armies.GetHead());
				lead = army;
				leadSize = size;
			}
		}
		else if (size > std::max(supplyLimit - leadSize, supplyLimit / 4) && army->GetLocation() != nullptr &&
				 leadArea != nullptr && army->GetLocation()->GetArea() == leadArea)
			m_Detachments.push_back(army->GetPair());
	}
}

void CAIPlanDefend::PlaceDetachments()
{
	if (m_Armies.GetCount() < 2)
		return;
	CUnit* lead = GetFirstArmy();
	CProvince* location = lead->GetLocation();
	if (location == nullptr)
		return;
	CProvince* goal = GetAIDestinationOrLocation(*lead);
	if (goal == nullptr)
		goal = location;
	// The goal is more than one land step away, so strength around it is weighed before
	// detachments go ahead of the lead army.
	const bool spread = goal != location && !IsLandNeighbourOf(*location, goal);
	float ownTotal = 0.0f;
	float hostileTotal = 0.0f;
	if (spread)
	{
		SumStrengthIn(goal, ownTotal, hostileTotal);
		for (const CProvince* neighbour : CAIKing::GetLandNeighbours(*goal))
			SumStrengthIn(neighbour, ownTotal, hostileTotal);
	}
	const CCountry* country = GetCountryTag().GetCountry();
	// Thousands of men placed per province in this pass. Each detachment sees the load of those
	// handled before it, which is what spreads them out.
	std::map<int, int> assigned;
	CUnit* partner = nullptr;
	const CSiege* siege = dynamic_cast<const CSiege*>(location->GetSiege());
	// A copy, because entries are erased from m_Detachments inside the loop.
	const std::vector<CIdPair> detachments = m_Detachments;
	for (const CIdPair& id : detachments)
	{
		CUnit* unit = dynamic_cast<CUnit*>(FindObjectById(id));
		if (unit == nullptr || unit == lead)
		{
			// An id without a unit may belong to an army that is ordered but does not exist yet,
			// so it is kept while pending.
			if (!IsPendingUnit(id))
				std::erase(m_Detachments, id);
			continue;
		}
		if (unit->IsRetreating() || IsCarried(unit) || unit->IsInCombat() ||
			(m_MergeProvince != nullptr && unit->GetLocation() == m_MergeProvince))
			continue;
		// A battle of the lead army calls the detachments in. One that cannot go falls through to
		// normal placement.
		if (lead->IsInCombat())
		{
			const int result = MoveArmy(unit, location->GetId(), false, false);
			if (result == MOVE_ORDERED || result == MOVE_ARRIVED)
				continue;
		}
		const int size = GetNominalSize(*unit);
		CProvince* at = GetAIDestinationOrLocation(*unit);
		if (at == nullptr || unit->GetLocation() == nullptr)
			continue;
		if (!unit->IsMarchingToGuns() && country != nullptr && country->HasIdeaAbility(MARCH_TO_GUNS_ABILITY))
			PostCommand(new CMarchToGunsCommand(*unit, true));
		CProvince* aim = goal;
		// Each unit is judged alone with the strength already there: 5 plus 12 against 10 hostile
		// is less than 20, so it stays around the lead army.
		if (spread && Strength(*unit) + ownTotal < 2.0f * hostileTotal)
			aim = location;
		if (partner == nullptr && !lead->IsMoving() && siege != nullptr &&
			siege->GetLastResult() == CSiege::RESULT_TOO_WEAK && IsLandNeighbourOf(*unit->GetLocation(), location))
		{
			// When the siege lacks men, one neighbouring detachment is set aside. It loses its
			// detachment mark after the loop, so DirectSupportArmies can lead it to the siege.
			partner = unit;
			assigned[at->GetId()] += size;
			continue;
		}
		const int aimLimit = static_cast<int>(aim->GetSupplyLimit(unit->GetCountry(), false).GetRaw() / 1000);
		// Already beside the aim, it keeps its place as long as its size and the load given to the
		// aim itself fit the aim's limit.
		if (IsLandNeighbourOf(*aim, at) && assigned[aim->GetId()] + size <= aimLimit)
		{
			// Two detachments ended up in one province, so they are to be merged. The unit's
			// location is noted, since MergeDetachmentsAt looks at where armies stand.
			if (m_MergeProvince == nullptr && assigned[at->GetId()] > 0)
				m_MergeProvince = unit->GetLocation();
			assigned[at->GetId()] += size;
			continue;
		}
		CProvince* bestEmpty = nullptr;
		float bestCost = 0.0f;
		CProvince* leastLoaded = nullptr;
		int leastLoad = 0;
		for (CProvince* neighbour : CAIKing::GetLandNeighbours(*aim))
		{
			const int load = assigned[neighbour->GetId()];
			// An empty neighbour is preferred, the cheapest first; the least loaded one serves
			// only when none is empty.
			if (load == 0)
			{
				const float cost = ScoreProvince(unit, neighbour);
				if (bestEmpty == nullptr || cost < bestCost)
				{
					bestEmpty = neighbour;
					bestCost = cost;
				}
			}
			else if (leastLoaded == nullptr || load < leastLoad)
			{
				leastLoaded = neighbour;
				leastLoad = load;
			}
		}
		CProvince* pick = bestEmpty != nullptr ? bestEmpty : leastLoaded;
		if (pick == nullptr)
		{
			assigned[at->GetId()] += size;
			continue;
		}
		if (pick == aim)
		{
			assigned[at->GetId()] += size;
			continue;
		}
		// Without a path it stops being a detachment and becomes a support army. Other refusals
		// still book the load, so the next one looks elsewhere.
		if (MoveArmy(unit, pick->GetId(), false, false) == MOVE_NO_PATH)
			std::erase(m_Detachments, id);
		else
			assigned[pick->GetId()] += size;
	}
	if (partner != nullptr)
		std::erase(m_Detachments, partner->GetPair());
	// The province is kept only when a unit had to halt first; the units there are then left alone
	// by the loop above and merge in the next pass. After a merge, or with no fitting pair, it is
	// cleared.
	if (m_MergeProvince != nullptr && !MergeDetachmentsAt(m_MergeProvince))
		m_MergeProvince = nullptr;
}

bool CAIPlanDefend::MergeDetachmentsAt(CProvince* province)
{
	if (province == nullptr || province->GetUnits().GetCount() <= 1)
		return false;
	CUnit* first = nullptr;
	CUnit* second = nullptr;
	int limit = 0;
	int firstSize = 0;
	for (CUnit* army : m_Armies)
	{
		if (army->GetLocation() != province || !IsDetachment(army))
			continue;
		if (first == nullptr)
		{
			first = army;
			firstSize = GetNominalSize(*army);
			// The limit comes from the first detachment found, and only pairs with that one are
			// tried. The sum must stay below it: with a limit of 20, 12 and 7 merge but 12 and 8
			// do not.
			limit = static_cast<int>(province->GetSupplyLimit(army->GetCountry(), false).GetRaw() / 1000);
		}
		else if (firstSize + GetNominalSize(*army) < limit)
		{
			second = army;
			break;
		}
	}
	if (first == nullptr || second == nullptr)
		return false;
	bool halted = false;
	for (CUnit* army : {first, second})
	{
		if (HasAIDestination(*army))
		{
			HaltArmy(army);
			halted = true;
		}
	}
	// The merge waits for the next call, when both stand without a destination.
	if (halted)
		return true;
	CUnitList others;
	others.PushBack(second);
	MergeUnitsAt(first, &others, true);
	return false;
}

// Support armies

void CAIPlanDefend::DirectSupportArmies()
{
	if (m_Armies.GetCount() < 2)
		return;
	CUnit* lead = GetFirstArmy();
	CProvince* location = lead->GetLocation();
	if (location == nullptr)
		return;
	CArea* area = location->GetArea();
	const CProvince* goal = GetAIDestinationOrLocation(*lead);
	CProvince* next = lead->GetNextProvince();
	// Taken once before the loop, so orders given to earlier armies do not change the rule for
	// later ones.
	const bool gather = ShouldGather();
	const CProvince* centre = FindProvinceOrNone(m_Province);
	CArea* centreArea = centre != nullptr ? centre->GetArea() : nullptr;
	const std::vector<CUnit*> armies = ArmyVector();
	for (size_t i = 1; i < armies.size(); ++i)
	{
		CUnit* army = armies[i];
		if (army->GetAgent() != this || IsDetachment(army) || army->IsRetreating() || IsCarried(army) ||
			IsMergePending(*army))
			continue;
		bool enemyComing = false;
		// With an enemy coming the army stays put even when it did not withdraw, and it is not
		// ordered off to follow the lead.
		if (TryEvade(army, enemyComing) || enemyComing || army->IsInCombat() || army->IsInSiege())
			continue;
		CProvince* at = army->GetLocation();
		if (at == nullptr)
			continue;
		if (army->IsMoving() && !IsSafeToEnter(army, army->GetNextProvince()))
		{
			HaltArmy(army);
			continue;
		}
		if (!army->IsMoving() && !HasAIDestination(*army))
		{
			CProvince* best = nullptr;
			float bestCost = 0.0f;
			for (CProvince* neighbour : CAIKing::GetLandNeighbours(*at))
			{
				// An idle army takes up a siege next door only where no field army is counted yet,
				// so sieges are shared out.
				if (!IsSiegeSafe(*neighbour) || neighbour->GetUnits().CountFieldArmies(true) > 0)
					continue;
				const float cost = ScoreProvince(army, neighbour);
				if (best == nullptr || cost < bestCost)
				{
					best = neighbour;
					bestCost = cost;
				}
			}
			if (best != nullptr)
			{
				MoveArmy(army, best->GetId(), false, true);
				continue;
			}
		}
		const CProvince* follow = location;
		if (goal != nullptr && goal->GetId() == m_Province)
			follow = centre;
		else if (next != nullptr && next->IsLand())
		{
			// Armies trail the lead by a province. With the lead in A going to B, one in C goes to
			// A, one in A goes on to B, and one in B waits there, or returns to A when the plan
			// gathers.
			if (at == next)
				follow = gather && at != location ? location : next;
			else
				follow = at != location ? location : next;
		}
		const CArea* armyArea = at->GetArea();
		const bool near = armyArea == nullptr || armyArea == area || (area != nullptr && area->BordersArea(armyArea));
		// An unknown area counts as near for the order, but not in the check below, so such an
		// army can still go on to the later steps if it got no destination.
		if (near && follow != nullptr)
			MoveArmy(army, follow->GetId(), false, true);
		if (HasAIDestination(*army) || army->IsInSiege() ||
			(armyArea != nullptr && (armyArea == area || (area != nullptr && area->BordersArea(armyArea)))))
			continue;
		if (!HasAIDestination(*army) && m_Target == 0 && area != nullptr)
		{
			// A third army in or next to the lead's area counts as support enough.
			bool alone = true;
			for (const CUnit* other : m_Armies)
			{
				if (other == lead || other == army || other->GetLocation() == nullptr)
					continue;
				const CArea* otherArea = other->GetLocation()->GetArea();
				if (otherArea == area || (otherArea != nullptr && area->BordersArea(otherArea)))
					alone = false;
			}
			// The lead faces hostile land without support while this army's area is quiet. The far
			// army takes the lead with the old lead's province as target, so that it comes to
			// help.
			if (area->HasHostileNeighbour(false) && area->GetController().GetIndex() == GetCountryTag().GetIndex() &&
				(armyArea == nullptr || !armyArea->HasHostileNeighbour(false)) && !lead->IsLeaving() &&
				!area->HasNoPort() && alone)
			{
				if (CArmy* leadArmy = lead->AsArmy())
					leadArmy->SetTarget(0);
				m_Armies.RemoveValue(army);
				m_Armies.InsertBefore(army, m_Armies.GetHead());
				SetTarget(location->GetId(), false);
				// Return at once: lead, location and area still describe the former lead army.
				return;
			}
			// The lead stands in the centre's area while this army is elsewhere, so they swap, and
			// FindAreaMove will then judge the army that is away. The target is handed over before
			// it is cleared on the old lead.
			if (centreArea != nullptr && centreArea != armyArea && centreArea == area)
			{
				CArmy* leadArmy = lead->AsArmy();
				if (CArmy* own = army->AsArmy(); own != nullptr && leadArmy != nullptr)
				{
					own->SetTarget(leadArmy->GetTarget());
					leadArmy->SetTarget(0);
				}
				m_Armies.RemoveValue(army);
				m_Armies.InsertBefore(army, m_Armies.GetHead());
				return;
			}
		}
		float bound = UNOWNED;
		// Far from the lead and without a role, the army picks a target of its own; 0 leaves it
		// where it stands.
		const int target = FindBestTarget(army, bound);
		if (target > 0)
			MoveArmy(army, target, false, true);
	}
}
