/*
 * Fights one side's share of a naval round. The side's position, set by InitPosition and raised in
 * DoSideRound, gives the reach that governs whether ships find and keep targets. Each ship able to
 * fire goes through KeepsTarget, then ChooseTarget if it has none, then FireShip. FireShip only
 * adds to the damage on the target's entry, and the battle applies it later. Targets stay on the
 * entries from round to round: enemy indices from 0 up, -1 for none, and lower numbers for the
 * side's own ships.
 */
#include "military/NavalCombatSide.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "map/TerrainCategory.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitType.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Raw values count thousandths, so raw 10 is 0.01 and raw 100 is 0.1.
constexpr CFixedPoint HUNDREDTH = CFixedPoint::FromRaw(10);
constexpr CFixedPoint TENTH = CFixedPoint::FromRaw(100);
// What a side gains on the enemy each round while it manoeuvres into line.
constexpr CFixedPoint POSITION_STEP = CFixedPoint::FromRaw(20);
constexpr int MAX_NAVAL_DIE = 12;
// Galleys fight better in the calm of an inland sea.
constexpr int GALLEY_DIE_TERM = 2;
// The most modifier sets a ship's fire adds up: its admiral's and its country's.
constexpr int SHIP_MODIFIER_SETS = 2;

// The luck of a hit, by a draw modulo 20: mostly plain, now and then devastating.
constexpr std::int32_t LUCK[20] = {100, 100, 100, 100, 500, 500, 500, 1000, 1000, 1000, 1000, 1000, 1000, 2000, 2000, 2000,
	2000, 5000, 5000, 50000};

CFixedPoint DrawLuck()
{
	// The cast to unsigned comes before the modulo, so a negative draw cannot give a negative
	// index. A draw of 4 halves the damage, 7 leaves it as it is, and 19 multiplies it by 50.
	return CFixedPoint::FromRaw(LUCK[static_cast<std::uint32_t>(GetSynchedRandom()) % 20]);
}

int SkillOf(const CLeader& leader, bool attacking)
{
	return attacking ? leader.GetOffensive() : leader.GetDefensive();
}

double RealOf(CFixedPoint value)
{
	return static_cast<double>(value.GetRaw()) / 1000;
}

int Size(const std::vector<CFlankEntry>& entries)
{
	return static_cast<int>(entries.size());
}
}

bool RollNavalPhaseChange(CCombatFlank& a, CCombatFlank& b, int x, int y)
{
	const bool aPrefers = a.PrefersPhase(b, x, y);
	const bool bPrefers = b.PrefersPhase(a, x, y);
	const CFixedPoint aPosition = a.GetSide()->GetPosition();
	const CFixedPoint bPosition = b.GetSide()->GetPosition();
	const int bWeight = bPosition > aPosition ? 3 : 1;
	const int aWeight = aPosition > bPosition ? 3 : 1;
	// With a in the better position the weights are 3 and 1 and the draw runs from 0 to 5: 0 lets
	// b decide, 1 to 3 let a decide, and 4 or 5 change nothing. At equal positions each side
	// decides one time in four.
	const int r = CombatRandom(aWeight + bWeight + 2);
	if (r < bWeight)
		return bPrefers;
	if (r - bWeight < aWeight)
		return aPrefers;
	return false;
}

CNavalCombatSide::CNavalCombatSide(CCombat* combat, bool isAttacker) : CCombatSide(combat, isAttacker)
{
	// Stands until InitPosition replaces it when the battle's first round begins.
	SetPosition(CFixedPoint(-1));
}

CLeader* CNavalCombatSide::GetNavalCommander() const
{
	CLeader* best = CLeader::GetNoLeader();
	for (const CUnit* unit : GetUnits())
	{
		// Among units with big ships the last one's leader wins; if none has both, the first
		// leader found stays. The placeholder is returned rather than null, so callers read skills
		// without a test.
		if (unit->HasLeader() && (unit->GetStrengthOfType(SUBUNIT_BIG_SHIP) > 0 || !best->IsReal()))
			best = unit->GetLeader();
	}
	return best;
}

CFixedPoint CNavalCombatSide::GetMaxPosition() const
{
	CFixedPoint frontage;
	for (const CUnit* unit : GetUnits())
		frontage += unit->GetShipPositionSum();
	// A frontage of 30 allows 0.70, and an admiral of maneuver 4 guarantees 0.05, so the limit is
	// 0.70. From a frontage of 95 up, that admiral's 0.05 is the limit.
	const CFixedPoint byFrontage = (CFixedPoint(100) - frontage) * HUNDREDTH;
	const CFixedPoint byAdmiral = HUNDREDTH + HUNDREDTH * CFixedPoint(GetNavalCommander()->GetManeuver());
	return std::max(byFrontage, byAdmiral);
}

void CNavalCombatSide::InitPosition()
{
	// Maneuver 3 gives 0.4, and ships with an average speed of 10 add 0.2. The 0.6 is then
	// multiplied by a random draw plus 0.33 and held to the side's maximum.
	CFixedPoint position = TENTH + TENTH * CFixedPoint(GetNavalCommander()->GetManeuver());
	const std::vector<CFlankEntry>& ships = GetFlank(0).GetEntries();
	// Without ships there is no average speed, and the division would be by zero.
	if (!ships.empty())
	{
		CFixedPoint speed;
		for (const CFlankEntry& entry : ships)
			speed += entry.subUnit->GetSpeed();
		position += POSITION_STEP * (speed / CFixedPoint(Size(ships)));
	}
	position = position * (GetSynchedRandomFixed() + CFixedPoint::FromRaw(330));
	SetPosition(std::min(position, GetMaxPosition()));
}

void CNavalCombatSide::DoSideRound(CCombatSide& opponent, CCombat& combat)
{
	for (CUnit* unit : GetUnits())
		unit->GainExperience();
	const CLeader* commander = GetNavalCommander();
	const auto* enemySide = dynamic_cast<const CNavalCombatSide*>(&opponent);
	const CLeader* enemyCommander = enemySide != nullptr ? enemySide->GetNavalCommander() : CLeader::GetNoLeader();
	// Each admiral counts with the skill of his own role: offensive for the attacker, defensive
	// for the defender. The result is negative when the enemy's is the better.
	const int skill = SkillOf(*commander, IsAttacker()) - SkillOf(*enemyCommander, opponent.IsAttacker());

	// Maneuver 2 gives 0.6. A side below that gains 0.02 this round; one at or above it gains
	// nothing, and both are still held to the maximum.
	const CFixedPoint least = CFixedPoint::FromRaw(400) + TENTH * CFixedPoint(commander->GetManeuver());
	CFixedPoint position = GetPosition();
	if (position < least)
		position += POSITION_STEP;
	SetPosition(std::min(position, GetMaxPosition()));
	UpdateFactors(combat);
	if (IsRandomLogEnabled())
		CLog("navalcombat", __LINE__, LOG_RANDOM) << "Positioning " << RealOf(GetPosition()) << " vMin = " << RealOf(least) << std::endl;

	CCombatFlank& centre = GetFlank(0);
	const std::vector<CFlankEntry>& enemies = opponent.GetFlank(0).GetEntries();
	// Without enemies no ship aims or fires, but the round count below still moves on.
	if (!enemies.empty())
	{
		// Position as a percentage: 0.5 becomes a reach of 50, the scale on which the target draws
		// compare it.
		const CFixedPoint reach = GetPosition() * CFixedPoint(100);
		const int phase = centre.GetPhase();
		const CTerrainCategory* terrain = combat.GetTerrain();
		const int galleyTerm = terrain != nullptr && terrain->IsInlandSea() ? GALLEY_DIE_TERM : -GALLEY_DIE_TERM;
		for (int index = 0; index < centre.GetNumEntries(); ++index)
		{
			CFlankEntry& entry = centre.GetEntries()[static_cast<size_t>(index)];
			const CSubUnit& ship = *entry.subUnit;
			// A ship whose morale is gone holds its fire, though it can still be hit.
			if (ship.GetMorale() <= CFixedPoint())
				continue;
			const CModifier* sets[SHIP_MODIFIER_SETS] = {&commander->GetModifier()};
			// The admiral's set is present from the start; a ship without a country fires with
			// that one alone.
			int count = 1;
			if (const CCountry* country = ship.GetCountry().GetCountry())
				sets[count++] = &country->GetModifier();
			const int key = GetInitiativeModifierKey(ship.GetType());
			// Kept in thousandths so that fractions of modifiers add up before rounding.
			// Initiative 3 with a modifier of 0.5 makes 3500, which divides to 3, so the ship
			// fires once the flank's round count reaches 3.
			std::int64_t initiative = static_cast<std::int64_t>(ship.GetInitiative(phase)) * 1000;
			for (int set = 0; set < count && key != NO_MODIFIER_KEY; ++set)
				initiative += sets[set]->GetValue(key).GetRaw();
			if (initiative / 1000 > centre.GetRound())
				continue;
			// A target from an earlier round is tested first; a ship that loses it may pick
			// another and fire in the same round.
			if (entry.target != -1 && !KeepsTarget(entry, enemies, reach))
				entry.target = -1;
			if (entry.target == -1)
				entry.target = ChooseTarget(index, enemies, reach, commander->GetManeuver());
			if (entry.target == -1)
				continue;
			const int shipTerm = ship.GetType() == SUBUNIT_GALLEY ? galleyTerm : 0;
			// A roll of 6 by a galley on an inland sea with a skill difference of -1 gives 6 + 2 -
			// 1 + 4 = 11. The clamp keeps the result between 1 and 12, so a poor admiral never
			// brings the fire down to nothing.
			const int die = std::clamp(GetDice() + shipTerm + skill + 4, 1, MAX_NAVAL_DIE);
			FireShip(entry, opponent, sets, count, die, phase);
		}
	}
	centre.SetRound(centre.GetRound() + 1);
}

bool CNavalCombatSide::KeepsTarget(const CFlankEntry& entry, const std::vector<CFlankEntry>& enemies, CFixedPoint reach) const
{
	const int target = entry.target;
	// At a reach of 10 the draws 11 to 19 lose the target, nine in twenty; from 20 up no draw is
	// made.
	if (reach < CFixedPoint(20) && CombatRandom(20) > reach.GetWhole())
		return false;
	if (target >= Size(enemies) || 1 - target >= GetFlank(0).GetNumEntries())
		return false;
	if (target < -1)
		return CombatRandom(100) >= 50;
	const CSubUnit& aimed = *enemies[static_cast<size_t>(target)].subUnit;
	if (aimed.GetMorale() > CFixedPoint())
		return true;
	// A broken ship may slip out of the aim, a light ship by a different chance. With a chance of
	// 30, draws from 30 up keep the target.
	int chance = NMilitary::LOW_MORALE_SQUADRON_EVADE_CHANCE;
	if (aimed.GetType() == SUBUNIT_LIGHT_SHIP)
		chance += NMilitary::LOW_MORALE_FRIGATE_EVADE_BONUS;
	return CombatRandom(100) >= chance;
}

int CNavalCombatSide::ChooseTarget(int index, const std::vector<CFlankEntry>& enemies, CFixedPoint reach, int maneuver) const
{
	const CCombatFlank& centre = GetFlank(0);
	// At a reach of 10 the draws 11 to 29 see nothing, nineteen in thirty; from 29 up the enemy is
	// in sight at every draw.
	if (CombatRandom(30) > reach.GetWhole())
	{
		// Out of sight of the enemy, a ship may fall in behind one of its own.
		if (CombatRandom(100) >= 10 - maneuver)
			return -1;
		const int k = CombatRandom(centre.GetNumEntries());
		// The complement puts own ships below the enemy indices: ship 1 becomes -2, ship 2 becomes
		// -3. FireShip turns it back with the same operator.
		return k == index ? -1 : ~k;
	}
	int transports = 0;
	int warships = 0;
	for (const CFlankEntry& enemy : enemies)
	{
		const int type = enemy.subUnit->GetType();
		// Galleys count on neither side of the comparison that decides whether transports are
		// passed over.
		if (type == SUBUNIT_TRANSPORT)
			++transports;
		else if (type != SUBUNIT_GALLEY)
			++warships;
	}
	const CSubUnit& ship = *centre.GetEntries()[static_cast<size_t>(index)].subUnit;
	const bool ownLight = ship.GetType() == SUBUNIT_LIGHT_SHIP;
	const int phase = centre.GetPhase();
	// A better position compares more candidates: 0.5 gives ten tries. Below 0.05 there is none,
	// and the first enemy is taken.
	const int tries = (GetPosition() * CFixedPoint(20)).GetWhole();
	int best = 0;
	CFixedPoint bestScore;
	for (int attempt = 0; attempt < tries; ++attempt)
	{
		// Candidates are drawn with repetition, so even many tries may miss the best target.
		const int k = CombatRandom(Size(enemies));
		const CSubUnit& candidate = *enemies[static_cast<size_t>(k)].subUnit;
		if (best != 0 && warships > transports && candidate.GetType() == SUBUNIT_TRANSPORT)
			continue;
		const CFixedPoint defence = candidate.GetDefense(phase);
		// Attack over defence, with the bare attack where there is no defence to divide by. Attack
		// 6 against defence 3 scores 2; a big ship raises that to 2.5, while a light ship makes it
		// 3 for a light attacker and 1 for others.
		CFixedPoint score = defence > CFixedPoint() ? ship.GetAttack(phase) / defence : ship.GetAttack(phase);
		if (candidate.GetMorale() <= CFixedPoint())
			score = score / CFixedPoint(4);
		if (candidate.GetType() == SUBUNIT_LIGHT_SHIP)
			score = score * (ownLight ? CFixedPoint::FromRaw(1500) : CFixedPoint::FromRaw(500));
		else if (candidate.GetType() == SUBUNIT_BIG_SHIP)
			score = score * CFixedPoint::FromRaw(1250);
		if (score > bestScore)
		{
			best = k;
			bestScore = score;
		}
	}
	return best;
}

void CNavalCombatSide::FireShip(CFlankEntry& entry, CCombatSide& opponent, const CModifier* const* sets, int count, int die, int phase)
{
	std::vector<CFlankEntry>& enemies = opponent.GetFlank(0).GetEntries();
	CFlankEntry& hit = entry.target >= 0 ? enemies[static_cast<size_t>(entry.target)]
										 : GetFlank(0).GetEntries()[static_cast<size_t>(~entry.target)];
	CSubUnit* ship = entry.subUnit;
	CFixedPoint damage = GetSubUnitFirepower(*ship, sets, count, phase) * CFixedPoint(die) * NMilitary::NAVAL_COMBAT_DICE_FACTOR;
	const CCountry* country = ship->GetCountry().GetCountry();
	// Taken before the doubling and the luck below, so neither of them enlarges the blow to
	// morale. A ship without a country deals none this way.
	CFixedPoint moraleHit = country != nullptr ? damage * country->GetNavalMorale() / CFixedPoint(3) : CFixedPoint();
	// One draw for every four enemies: ten enemies give two draws, which may strike the same ship
	// twice, and fewer than four give none. The ship aimed at gets its share separately, below.
	const int spread = Size(enemies) / 4;
	for (int n = 0; n < spread; ++n)
		enemies[static_cast<size_t>(CombatRandom(Size(enemies)))].moraleDamage += moraleHit;
	if (hit.subUnit->GetMorale() <= CFixedPoint())
		damage = damage * CFixedPoint(2);
	damage = damage * DrawLuck();
	// A frigate slips away from a heavier ship's broadside, its crew shaken.
	if (hit.subUnit->GetType() == SUBUNIT_LIGHT_SHIP && ship->GetType() != SUBUNIT_LIGHT_SHIP &&
		CombatRandom(100) < NMilitary::FRIGATE_EVADE_DAMAGE_CHANCE)
	{
		// The full damage goes to morale first, then a tenth of it stays as damage: 50 becomes 50
		// more on morale and 5 on the ship.
		moraleHit += damage;
		damage = damage * TENTH;
	}
	// Compared with everything booked on the target so far, not with the largest single hit. After
	// hits of 5 and 3 a third needs more than 8 to be named the attacker.
	if (damage > hit.damage)
		hit.attacker = ship;
	hit.damage += damage;
	hit.moraleDamage += moraleHit;
}
