// The unit's daily upkeep values: experience, morale, forced march, evasion, marching to the guns, the attrition
// multiplier and where reinforcements come from.
#include "military/Unit.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "rules/SubUnitDefinition.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr CFixedPoint MAX_EXPERIENCE = CFixedPoint(100);
// Three percent of the maximum morale comes back each day: 0.090 for a maximum of 3.000.
constexpr CFixedPoint DAILY_RECOVERY = CFixedPoint::FromRaw(30);
// What one round counts for against the marching time in CanMarchToGuns; twelve rounds make 0.996.
constexpr CFixedPoint ROUNDS_PER_HOUR_SHARE = CFixedPoint::FromRaw(83);
// The battle's strength that gives one point of experience a day: men for armies, ships for navies.
constexpr std::int64_t ARMY_EXPERIENCE_DIVISOR = 5000000;
constexpr std::int64_t NAVY_EXPERIENCE_DIVISOR = 20000;
// These five are the answers of GetLocationReinforceCoefficient, from 0.300 on the unit's own land
// down to 0.050 in enemy hands with no friendly neighbour.
constexpr CFixedPoint REINFORCE_HOME = CFixedPoint::FromRaw(300);
constexpr CFixedPoint REINFORCE_FRIENDLY_PEACE = CFixedPoint::FromRaw(150);
constexpr CFixedPoint REINFORCE_PEACE = CFixedPoint::FromRaw(100);
constexpr CFixedPoint REINFORCE_WAR_NEAR_FRIENDS = CFixedPoint::FromRaw(75);
constexpr CFixedPoint REINFORCE_WAR = CFixedPoint::FromRaw(50);

int Maneuver(const CUnit& unit)
{
	return unit.GetLeader()->GetManeuver();
}

// A country treats the other as friendly: its own, a vassal's, a partner's, or one with access.
bool IsFriendlyTo(const CCountryTag& country, const CCountryTag& other)
{
	const CCountry* self = country.IsValid() ? country.GetCountry() : nullptr;
	return self != nullptr && self->HasAccessTo(other, true);
}
}

// Experience and morale

void CUnit::GainExperience()
{
	if (m_Combat == nullptr)
		return;
	const CFixedPoint attackers = m_Combat->GetAttackerUnits().GetTotalStrength();
	const CFixedPoint defenders = m_Combat->GetDefenderUnits().GetTotalStrength();
	// The weaker side sets the experience for both, so crushing a small force teaches little.
	const std::int64_t weaker = std::min(attackers, defenders).GetRaw();
	const std::int64_t divisor = IsArmy() ? ARMY_EXPERIENCE_DIVISOR : NAVY_EXPERIENCE_DIVISOR;
	// Works on raw values, which are thousandths: 10000 men are 10000000 raw and give 2000 raw, or
	// 2.000. The product with 1000 would not fit into 32 bits, hence the 64-bit type.
	const CFixedPoint base = CFixedPoint::FromRaw(static_cast<std::int32_t>(weaker * 1000 / divisor));
	const CFixedPoint gain = base * NMilitary::EXPERIENCE_GAIN *
		(FIXED_1 + CSubUnit::GetCountryModifier(m_Country, MODIFIER_EXPERIENCE_GAIN)) * FIXED_0_01;
	// The clamp also covers a negative gain, which a country modifier below -1.000 would produce.
	for (CSubUnit* subUnit : m_SubUnits)
		subUnit->SetExperience(std::clamp(subUnit->GetExperience() + gain, CFixedPoint(), MAX_EXPERIENCE));
}

void CUnit::ResetMoraleToMax()
{
	const CFixedPoint maximum = GetMaxMorale();
	if (IsRandomLogEnabled())
		CLog("unit", __LINE__, LOG_RANDOM) << "MaxMorale: " << maximum.ToScriptString() << std::endl;
	for (CSubUnit* subUnit : m_SubUnits)
		subUnit->SetMorale(maximum);
}

void CUnit::RecoverMorale()
{
	if (m_Combat != nullptr)
		return;
	const CFixedPoint maximum = GetMaxMorale();
	CFixedPoint recovery = maximum * DAILY_RECOVERY;
	if (!IsSupplied())
		recovery = recovery * NMilitary::OUT_OF_SUPPLY_MORALE;
	// Attrition slows the recovery down to nothing; a rate above 1.000 (a fleet long at sea) never turns it into
	// a loss.
	const CFixedPoint reduction = std::min(GetAttritionRate(), FIXED_1);
	for (CSubUnit* subUnit : m_SubUnits)
	{
		subUnit->ChangeMorale(recovery, maximum, true, reduction);
		if (IsRandomLogEnabled())
			CLog("unit", __LINE__, LOG_RANDOM) << "Morale " << subUnit->GetPair().id << " "
											   << subUnit->GetMorale().ToScriptString() << std::endl;
	}
}

void CUnit::DailyRecovery()
{
	// The needs are brought up to date before the recovery, which asks whether the unit is
	// supplied.
	RecomputeSupplyNeeds();
	RecoverMorale();
}

// Forced march

void CUnit::StartForcedMarch()
{
	// A second start during a march must not wipe the bonus and the delay.
	if (m_ForceMarch)
		return;
	m_ForceMarch = true;
	// Zero stands for a bonus not drawn yet; ForcedMarchDay tests for it.
	m_ForceMarchBonus = CFixedPoint();
	// With at least 1 here, the countdown in ForcedMarchDay has to finish before the bonus can be
	// drawn.
	m_ForceMarchDelay = std::max(m_ForceMarchDelay, 1);
	m_ForceMarchSince = 0;
}

void CUnit::StopForcedMarch()
{
	if (!m_ForceMarch)
		return;
	m_ForceMarch = false;
	m_ForceMarchBonus = CFixedPoint();
	// A march stopped before its delay ran out keeps the rest of it. The + 1 makes the upper bound
	// reachable: from 5 to 10 there are six outcomes.
	if (m_ForceMarchDelay < 1)
		m_ForceMarchDelay = NMilitary::FORCED_MARCH_MIN_DELAY +
			RandomBelow(NMilitary::FORCED_MARCH_MAX_DELAY - NMilitary::FORCED_MARCH_MIN_DELAY + 1);
}

bool CUnit::CanForceMarch() const
{
	const CCountry* country = m_Country.GetCountry();
	return country != nullptr && country->HasIdeaAbility(IDEA_FORCE_MARCH) && m_ForceMarchDelay < 1;
}

int CUnit::GetForcedMarchSkill() const
{
	return GetMorale().ToInt() * NMilitary::FORCED_MARCH_MORALE_COEFF + Maneuver(*this) * NMilitary::FORCED_MARCH_LEADER_BONUS;
}

// Runs the countdown first, for units not marching as well, since CanForceMarch waits for it. A
// marching unit with no delay left draws its bonus on one day, and from the next day on pays for
// the march and may stop.
void CUnit::ForcedMarchDay()
{
	const int maneuver = Maneuver(*this);
	if (m_ForceMarchDelay < 1)
		m_ForceMarchSince = 0;
	else
	{
		// A maneuver of 0 counts as 1, or the delay of such a unit would never end. With a
		// coefficient of 10, maneuver 3 gives a 30 percent chance.
		if (RandomBelow(100) + 1 <= std::max(maneuver, 1) * NMilitary::FORCED_MARCH_DEC_STRAT)
			--m_ForceMarchDelay;
		++m_ForceMarchSince;
	}
	if (!m_ForceMarch || m_ForceMarchDelay >= 1)
		return;
	if (m_ForceMarchBonus == CFixedPoint())
	{
		const int percent = NMilitary::FORCED_MARCH_MIN_BONUS +
			RandomBelow(NMilitary::FORCED_MARCH_MAX_BONUS - NMilitary::FORCED_MARCH_MIN_BONUS + 1) + GetForcedMarchSkill();
		// Percent to raw thousandths: 12 becomes 120, or 0.120.
		m_ForceMarchBonus = CFixedPoint::FromRaw(percent * 10);
		return;
	}
	// Standing still costs nothing, and each point of maneuver makes it likelier that a moving
	// unit is spared for the day.
	if (IsMoving() && RandomBelow(100) + 1 > maneuver * NMilitary::FORCED_MARCH_PROTECTION)
	{
		const CFixedPoint factor = FIXED_1 + CSubUnit::GetCountryModifier(m_Country, MODIFIER_FORCED_MARCH_ATTRITION);
		const CCountry* country = m_Country.GetCountry();
		const CFixedPoint maximum = country != nullptr ? country->GetLandMorale() : CFixedPoint();
		for (CSubUnit* subUnit : m_SubUnits)
		{
			subUnit->ChangeMorale(-(NMilitary::FORCED_MARCH_DAILY_MORALE_COST * factor), maximum, false, CFixedPoint());
			// Takes a share of the present strength, so the losses shrink with the sub-unit.
			// Nothing is buried here.
			subUnit->AddStrength(subUnit->GetStrength() * -(NMilitary::FORCED_MARCH_DAILY_ATTRITION * factor));
		}
	}
	// The comparison is strict: a base of 30 less 10 for the leader stops the march on rolls 1 to
	// 19.
	if (RandomBelow(100) + 1 < NMilitary::FORCED_MARCH_STOP_BASE - maneuver * NMilitary::FORCED_MARCH_LEADER_BONUS)
		StopForcedMarch();
}

// Evasion and the march to the guns

int CUnit::GetEvasionSkill() const
{
	if (m_SubUnits.empty())
		return 0;
	// Every sub-unit's evasion on one scale; the least evasive one counts ten times.
	CFixedPoint least = m_SubUnits.front()->GetEvasion();
	for (const CSubUnit* subUnit : m_SubUnits)
		least = std::min(least, subUnit->GetEvasion());
	const CFixedPoint skill = CFixedPoint(Maneuver(*this)) * NMilitary::CATCHING_STRAT_COEFF + least * CFixedPoint(10);
	return skill.ToInt();
}

// The counterpart of GetEvasionSkill: there the least evasive sub-unit decides, here the fastest
// one. Without sub-units only the leader counts.
int CUnit::GetCatchingValue() const
{
	CFixedPoint value = CFixedPoint(Maneuver(*this)) * NMilitary::CATCHING_STRAT_COEFF;
	if (const CSubUnit* fastest = GetFastestSubUnit())
		value += GetSpeed(fastest->GetSpeed(), m_Location) * NMilitary::CATCHING_SPEED_COEFF;
	return value.ToInt();
}

int CUnit::GetEvasionBase() const
{
	// A hidden army gets the same 1 that is the floor for everyone else.
	if (const CArmy* army = AsArmy(); army != nullptr && army->IsHidden())
		return 1;
	// The order matters: flat additions and deductions come first, the country's modifier scales
	// their result, and morale scales that.
	CFixedPoint value = CFixedPoint(GetEvasionSkill());
	if (m_Evading)
		value += NMilitary::EVASION_PREV_EVADING;
	value -= FixedQuotient(GetTotalStrength(), IsArmy() ? NMilitary::EVASION_LAND_DIVIDER : NMilitary::EVASION_SHIP_DIVIDER);
	if (!IsSupplied())
		value -= NMilitary::EVASION_OUT_OF_SUPPLY_PENALTY;
	value += value * CSubUnit::GetCountryModifier(m_Country, IsArmy() ? MODIFIER_LAND_EVASION : MODIFIER_NAVAL_EVASION);
	const CFixedPoint morale = GetMorale();
	// Low morale can at most halve the value: 20 becomes 10 at a morale of 0.300 as well as at
	// 0.500.
	if (morale < FIXED_1)
		value = value * std::max(morale, FIXED_0_5);
	return std::max(value, FIXED_1).ToInt();
}

bool CUnit::CanMarchToGuns(const CProvince& province, int rounds) const
{
	const CArmy* army = AsArmy();
	if (army == nullptr || army->IsHidden() || army->IsGarrison() || m_Location == nullptr)
		return false;
	const CFixedPoint days = FixedQuotient(GetStepCost(*m_Location, province), GetCurrentSpeed(m_Location));
	// Centres the draw on zero: 0.500 adds nothing and 0.750 adds half the factor. Each call draws
	// anew, so asking twice can give two answers.
	const CFixedPoint spread = (GetSynchedRandomFixed() - FIXED_0_5) * CFixedPoint(2) *
		NMilitary::MARCH_TO_SOUND_OF_GUNS_BONUS_RANDOM_FACTOR;
	const CFixedPoint bonus = std::clamp(NMilitary::MARCH_TO_SOUND_OF_GUNS_BONUS_BASE +
			CFixedPoint(Maneuver(*this)) * NMilitary::MARCH_TO_SOUND_OF_GUNS_BONUS_PER_MANEUVER + spread,
		NMilitary::MARCH_TO_SOUND_OF_GUNS_BONUS_MIN, NMilitary::MARCH_TO_SOUND_OF_GUNS_BONUS_MAX);
	// The bonus shortens the march. One day with a bonus of 0.200 leaves 0.800, which 10 rounds
	// (0.830) cover and 9 rounds (0.747) do not.
	return (FIXED_1 - bonus) * days < CFixedPoint(rounds) * ROUNDS_PER_HOUR_SHARE;
}

// Attrition and reinforcement multipliers

CFixedPoint CUnit::GetAttritionFactor(const CProvince* province) const
{
	// Null stands for the unit's present province, which is how GetSupplyPressure calls this.
	if (province == nullptr)
		province = m_Location;
	CFixedPoint factor = FIXED_1 + CSubUnit::GetCountryModifier(m_Country, MODIFIER_LAND_ATTRITION);
	if (const CLeader* leader = GetLeader(); leader->IsReal())
		factor += leader->GetModifier().GetValue(MODIFIER_LAND_ATTRITION);
	if (province != nullptr)
		factor += province->GetAttrition(m_Country);
	if (!IsSupplied())
		factor += FIXED_1;
	// Strong reductions can bring an army's weight to nothing but not below, so it never lightens
	// the load of the others.
	return std::max(factor, CFixedPoint());
}

CFixedPoint CUnit::GetLocationReinforceCoefficient() const
{
	if (m_Location == nullptr)
		return CFixedPoint();
	// Ownership is tested before everything else, so own land gives the full rate even while
	// another country controls it.
	if (m_Location->GetOwner().GetIndex() == m_Country.GetIndex())
		return REINFORCE_HOME;
	// A rising's armies are refilled as its rebel type says; the types do not say it yet.
	if (m_Country.IsRebel())
		return CFixedPoint();
	const CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return CFixedPoint();
	// War is judged by who controls the province, friendship in peace by who owns it.
	if (country->IsAtWarWith(m_Location->GetController()))
		return HasFriendlyNeighbour() ? REINFORCE_WAR_NEAR_FRIENDS : REINFORCE_WAR;
	return IsFriendlyTo(m_Location->GetOwner(), m_Country) ? REINFORCE_FRIENDLY_PEACE : REINFORCE_PEACE;
}

bool CUnit::HasFriendlyNeighbour() const
{
	const CProvinceTemplate* location = m_Location != nullptr ? m_Location->GetTemplate() : nullptr;
	if (location == nullptr)
		return false;
	const CGameState* state = CGameState::GetInstance();
	for (const CAdjacency& border : location->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(border.neighbour);
		// What counts is whether the neighbour's controller is friendly to this country, not the
		// reverse; swapping the arguments would ask a different question.
		if (border.kind != CAdjacency::KIND_IMPASSABLE && neighbour != nullptr &&
			IsFriendlyTo(neighbour->GetController(), m_Country))
			return true;
	}
	return false;
}

// Navies' readiness

CFixedPoint CUnit::GetNavyMoraleRatio() const
{
	if (m_SubUnits.empty())
		return FIXED_1;
	const CFixedPoint maximum = GetMaxMorale();
	CFixedPoint sum;
	// Each ship weighs the same here whatever its size, unlike in GetNavyStrengthRatio.
	for (const CSubUnit* subUnit : m_SubUnits)
		sum += FixedQuotient(subUnit->GetMorale(), maximum);
	return sum / CFixedPoint(GetNumSubUnits());
}

// Pools the strengths before dividing, so big ships weigh more: 5 of 10 and 20 of 20 give 0.833,
// not the 0.750 of a plain average. With nothing to measure the answer is 1, as for morale.
CFixedPoint CUnit::GetNavyStrengthRatio() const
{
	CFixedPoint strength;
	CFixedPoint maximum;
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		strength += subUnit->GetStrength();
		maximum += subUnit->GetMaxStrength();
	}
	return maximum > CFixedPoint() ? strength / maximum : FIXED_1;
}
