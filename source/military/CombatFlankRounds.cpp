/*
 * Runs a flank's part in the rounds of a battle: leader, command and event are chosen, its
 * sub-units shoot at the opposing flank, and the damage gathered turns into losses. Fire changes
 * no strength itself. It adds damage to the target flank's entries through ReceiveFire, and
 * ApplyRoundDamage later takes the losses from the sub-units, so the flanks can shoot before any
 * of them is weakened. ClearRoundDamage has to run between rounds, or old damage would count
 * again. Targets are indices into the opposing flank's entries, which can change, so Fire checks
 * them before each shot.
 */
#include "military/CombatFlank.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/TerrainCategory.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "rules/SubUnitType.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The reason a regiment or ship fell in battle.
constexpr int DEATH_IN_BATTLE = 4;

// Adds the sets' values, as initiative needs, whereas firepower and defence multiply by 1.000 plus
// each set's value in turn.
CFixedPoint SetValue(const CModifier* const* sets, int count, int key)
{
	CFixedPoint total;
	for (int i = 0; i < count; ++i)
		total += sets[i]->GetValue(key);
	return total;
}

// Null when the sub-unit's country does not resolve, so callers have to test the result.
const CModifier* CountryModifier(const CSubUnit& subUnit)
{
	const CCountry* country = subUnit.GetCountry().GetCountry();
	return country != nullptr ? &country->GetModifier() : nullptr;
}

// The flank's sets with the sub-unit's country modifier appended; the new count.
int WithCountry(const CModifier* sets[], int count, const CSubUnit& subUnit)
{
	// The caller's array needs a free slot here. GetModifierSets fills at most four and Fire adds
	// the leader's, which leaves the last of the six for the country.
	const CModifier* country = CountryModifier(subUnit);
	if (country != nullptr)
		sets[count++] = country;
	return count;
}

// A zero divisor gives -0.001 instead of dividing. ResolveDamage clamps that to 0, so a sub-unit
// with zero defence loses no strength.
CFixedPoint Quotient(CFixedPoint dividend, CFixedPoint divisor)
{
	return divisor.GetRaw() == 0 ? CFixedPoint::FromRaw(-1) : dividend / divisor;
}

// A weighted draw: r = random % total, walking the weights in order.
template <class T>
const T* DrawByWeight(const std::vector<std::pair<const T*, int>>& candidates, int total)
{
	// The list must not be empty and total must be the positive sum of its weights. With weights
	// 3, 5 and 2 and a draw of 4, the first step leaves 1 and the second -4, so the second
	// candidate is taken.
	int r = CombatRandom(total);
	for (const auto& [candidate, weight] : candidates)
	{
		r -= weight;
		if (r < 0)
			return candidate;
	}
	return candidates.back().first;
}

int WeightOf(const CMeanTimeToHappen& chance, CScriptScope& scope)
{
	// Raw values are thousandths, and the division drops the fraction: a chance of 2.700 weighs 2,
	// and one below 1.000 weighs 0.
	return chance.GetValue(scope).GetRaw() / 1000;
}
}

CFixedPoint GetSubUnitFirepower(const CSubUnit& subUnit, const CModifier* const* sets, int count, int phase)
{
	// An attack of 4 at a whole strength of 30 gives 12 for a regiment and 4.8 for a ship, before
	// modifiers.
	CFixedPoint power = subUnit.GetAttack(phase) * CFixedPoint(subUnit.GetStrengthInt());
	power = power / CFixedPoint(subUnit.IsLand() ? 10 : 25);
	const int key = GetAttackModifierKey(subUnit.GetType());
	// The sets compound: +0.100 and +0.200 give 1.1 * 1.2 = 1.32, not 1.3. A type without an
	// attack key keeps its plain power.
	for (int i = 0; i < count && key != NO_MODIFIER_KEY; ++i)
		power = power * (FIXED_1 + sets[i]->GetValue(key));
	return power;
}

void ResolveDamage(const CSubUnit& subUnit, CFixedPoint damage, CFixedPoint moraleDamage, int phase, const CModifier* const* sets,
	int count, CFixedPoint defenceBonus, CFixedPoint& strengthLoss, CFixedPoint& moraleLoss)
{
	// One factor scales both defence and base morale, so whatever raises it reduces the strength
	// loss and the morale loss together.
	CFixedPoint factor = FIXED_1;
	const int key = GetDefenseModifierKey(subUnit.GetType());
	for (int i = 0; i < count && key != NO_MODIFIER_KEY; ++i)
		factor = factor * (FIXED_1 + sets[i]->GetValue(key));
	// Each point of experience adds 0.010, so 20 points multiply the factor by 1.2.
	factor = factor * defenceBonus * (FIXED_1 + CFixedPoint::FromRaw(10) * subUnit.GetExperience());
	const CFixedPoint defence = subUnit.GetDefense(phase) * factor;
	const CFixedPoint baseMorale = subUnit.GetBaseMorale() * factor;
	const CFixedPoint strength = subUnit.GetStrength();
	// The loss stays between zero and the strength that is left, however heavy the damage.
	strengthLoss = std::clamp(Quotient(damage * NMilitary::TROOP_KILL_FACTOR, defence), CFixedPoint(), std::max(strength, CFixedPoint()));
	// A sub-unit without morale to lose loses none.
	const CFixedPoint divisor = (strength + FIXED_1) * baseMorale;
	// Set before the test because it is an output: with a zero divisor the caller must still get a
	// defined loss.
	moraleLoss = CFixedPoint();
	if (divisor.GetRaw() != 0)
	{
		moraleLoss = (damage * NMilitary::TROOP_KILL_FACTOR * NMilitary::MORALELOSS_FACTOR + moraleDamage) / divisor;
		// Worn-down sub-units lose morale faster. With a maximum strength of 30 and 5 left, the
		// loss is multiplied by 30 / 11, about 2.7; at full strength 30 / 61 is below one, so the
		// loss stays as it is.
		moraleLoss = moraleLoss * std::max(FIXED_1, subUnit.GetMaxStrength() / (FIXED_1 + CFixedPoint(2) * strength));
	}
}

// Scores each sub-unit by itself and sums attack and defence separately, so the two weights are
// applied once at the end. The modifier's defence value is used as it is, without adding 1.000, so
// a sub-unit whose type has no defence key adds nothing to the defence part.
CFixedPoint EstimateFlankScore(const CModifier& modifier, int phase, const CSubUnit* const* subUnits, int count,
	CFixedPoint defenceWeight, CFixedPoint attackWeight)
{
	const CFixedPoint thousandth = CFixedPoint::FromRaw(1);
	CFixedPoint attack;
	CFixedPoint defence;
	for (int i = 0; i < count; ++i)
	{
		const CSubUnit& subUnit = *subUnits[i];
		const int type = subUnit.GetType();
		const CFixedPoint whole(subUnit.GetStrengthInt());
		const int initiative = subUnit.GetInitiative(phase);
		const int early = std::max(initiative - 10, 0);
		// Spread over the rounds between shots; the floor of 1 keeps a zero rate of fire from
		// dividing by zero.
		const CFixedPoint power = subUnit.GetAttack(phase) * whole / CFixedPoint(std::max(1, subUnit.GetRateOfFire(phase)));
		const int initiativeKey = GetInitiativeModifierKey(type);
		const int initiativeValue = initiativeKey != NO_MODIFIER_KEY ? modifier.GetValue(initiativeKey).GetRaw() / 1000 : 0;
		// Measured against round 10. Initiative 4 without a modifier gives early 0 and late 6;
		// initiative 13 with a modifier of 5 gives early 3 and late 2 - 3 = -1, which lowers the
		// attack score.
		const int late = std::max(initiativeValue - initiative + 10, 0) - early;
		const int attackKey = GetAttackModifierKey(type);
		const int defenseKey = GetDefenseModifierKey(type);
		const CFixedPoint attackValue = attackKey != NO_MODIFIER_KEY ? modifier.GetValue(attackKey) : CFixedPoint();
		const CFixedPoint defenseValue = defenseKey != NO_MODIFIER_KEY ? modifier.GetValue(defenseKey) : CFixedPoint();
		attack += (CFixedPoint(early) * power * attackValue + CFixedPoint(late) * power) * thousandth;
		defence += subUnit.GetDefense(phase) * whole * defenseValue * thousandth;
	}
	return attack * attackWeight + defence * defenceWeight;
}

// Zero without a real leader. ChooseCommand multiplies by this, so the command a unit asks for
// then gets weight 0.
int GetLeaderCommandBonus(const CLeader* leader)
{
	if (leader == nullptr || !leader->IsReal())
		return 0;
	return (CFixedPoint(leader->GetOffensive() + leader->GetDefensive() + leader->GetManeuver()) * NMilitary::LEADER_COMMAND_MULTIPLIER).ToInt();
}

// A flat 5 percent without a real leader. The result is compared with a draw out of 100, so 100 or
// more makes an event certain to be tried.
int GetLeaderEventChance(const CLeader* leader)
{
	if (leader == nullptr || !leader->IsReal())
		return 5;
	return (CFixedPoint(leader->GetOffensive() + leader->GetDefensive() + leader->GetManeuver() + 5) *
		NMilitary::LEADER_EVENT_CHANCE_MULTIPLIER)
		.ToInt();
}

bool CCombatFlank::IsAssaultDefender() const
{
	return !m_Side->IsAttacker() && GetCombat()->IsAssault();
}

// Counts the calls in a row that find the flank retreating in pursuit; any other call starts the
// count again. The flank empties once both the retreat delay and the battle's minimum length are
// reached, so an early retreat waits for the battle to grow old enough.
void CCombatFlank::UpdateRetreat()
{
	if (!IsRetreatingInPursuit())
	{
		m_RetreatDelay = 0;
		return;
	}
	++m_RetreatDelay;
	if (m_RetreatDelay >= NMilitary::NUMBER_OF_RETREAT_DAYS && GetCombat()->GetRound() >= NMilitary::MIN_COMBAT_DAYS)
	{
		RemoveAllEntries();
		SetLeader(CLeader::GetNoLeader());
	}
}

// Caches whether a screen with morale left stands in the flank. The opposing flank reads the flag
// when it picks targets, so it should be current before they are assigned. A screen whose morale
// is gone covers nobody.
void CCombatFlank::UpdateScreen()
{
	m_HasScreen = std::any_of(m_Entries.begin(), m_Entries.end(),
		[](const CFlankEntry& entry) { return entry.subUnit->IsScreen() && entry.subUnit->GetMorale() > CFixedPoint(); });
}

// Leaves target and reload alone, since both carry over from one round to the next.
void CCombatFlank::ClearRoundDamage()
{
	for (CFlankEntry& entry : m_Entries)
	{
		entry.damage = CFixedPoint();
		entry.moraleDamage = CFixedPoint();
		entry.attacker = nullptr;
	}
}

// Gives neighbouring entries consecutive starting points, so their fire spreads over the opposing
// flank, and the round shifts the pattern. With 3 entries in round 2 against 4 sub-units that can
// all be hit, the starts are 5, 6 and 7 and the targets 2, 3 and 0.
void CCombatFlank::AssignTargets()
{
	const int count = GetNumEntries();
	for (int i = 0; i < count; ++i)
		AssignTarget(i, m_Round + count + i);
	m_EntriesChanged = false;
}

// Goes once around the opposing entries, beginning just after start, and takes the first that
// qualifies. If none does, the entry keeps its old target, so a caller cannot assume that the
// index is valid afterwards.
void CCombatFlank::AssignTarget(int entry, int start)
{
	const CCombatFlank* opposing = GetTargetFlank();
	if (opposing == nullptr || entry < 0 || entry >= GetNumEntries())
		return;
	const int size = opposing->GetNumEntries();
	for (int d = 0; d < size; ++d)
	{
		// Taking the remainder twice keeps the index in range for a negative start: with size 4
		// and start -3, the first step gives -2 + 4 = 2.
		const int k = (((d + start + 1) % size) + size) % size;
		const CSubUnit* candidate = opposing->m_Entries[static_cast<size_t>(k)].subUnit;
		// Back row sub-units can be hit only while their flank has no screen.
		if (candidate->GetStrength() > CFixedPoint() && (!candidate->IsBackRow() || !opposing->m_HasScreen))
		{
			m_Entries[static_cast<size_t>(entry)].target = k;
			return;
		}
	}
}

// Returns at most four sets on either side of the battle, in the current phase. The leader's
// modifier and the country's are left to the callers: Fire appends both, while ApplyRoundDamage
// appends the country's and lets the leaders count through their bonus.
int CCombatFlank::GetModifierSets(const CModifier* sets[MAX_MODIFIER_SETS]) const
{
	int count = 0;
	sets[count++] = &m_Command->GetModifier(m_Phase);
	// Index 0 stands for no event, so it brings no modifier.
	if (m_Event->GetIndex() > 0)
		sets[count++] = &m_Event->GetModifier();
	const CCombat* combat = GetCombat();
	const CTerrainCategory* terrain = combat->GetTerrain();
	if (m_Side->IsAttacker())
	{
		if (const CNamedModifier* crossing = combat->GetCrossingModifier())
			sets[count++] = crossing;
		if (terrain != nullptr && terrain->GetAttackerModifiers() != nullptr)
			sets[count++] = terrain->GetAttackerModifiers();
	}
	else if (terrain != nullptr)
	{
		// The terrain category is itself a modifier set for the defender, next to its separate
		// defender modifiers; the attacker gets just the attacker modifiers and the crossing.
		sets[count++] = terrain;
		if (terrain->GetDefenderModifiers() != nullptr)
			sets[count++] = terrain->GetDefenderModifiers();
	}
	return count;
}

// Sums the shares instead of multiplying them: prowess 0.200 and 0.100 give a bonus of 1.300.
void CCombatFlank::GetLeaderBonuses(CFixedPoint& bonus, CFixedPoint& morale) const
{
	bonus = FIXED_1;
	morale = FIXED_1;
	const CLeader* own = ResolveLeader();
	const CLeader* commander = m_Side->GetCommander();
	const bool attacker = m_Side->IsAttacker();
	// A commander who also leads this flank is skipped here, so that he is counted once, as its
	// own leader.
	if (commander->IsReal() && commander != own)
	{
		bonus += commander->GetProwess(attacker);
		morale += commander->GetModifier().GetValue(MODIFIER_LAND_MORALE);
	}
	if (own->IsReal())
	{
		bonus += own->GetProwess(attacker);
		morale += own->GetModifier().GetValue(MODIFIER_LAND_MORALE);
	}
}

CFixedPoint CCombatFlank::GetLeaderBonus() const
{
	CFixedPoint bonus;
	CFixedPoint morale;
	GetLeaderBonuses(bonus, morale);
	return bonus;
}

// GetPhaseTooltip multiplies the same three factors itself, so a change here has to be made there
// too.
CFixedPoint CCombatFlank::GetFireFactor() const
{
	return m_Side->GetSupportFactor() * m_Side->GetSupplyFactor() * GetLeaderBonus();
}

CFixedPoint CCombatFlank::GetFrontage(bool withLeaders) const
{
	CFixedPoint base = FIXED_1;
	if (withLeaders)
	{
		const CLeader* commander = m_Side->GetCommander();
		const CLeader* own = ResolveLeader();
		if (commander->IsReal())
			base += commander->GetModifier().GetValue(MODIFIER_LAND_FRONTAGE);
		if (own->IsReal())
			base += own->GetModifier().GetValue(MODIFIER_LAND_FRONTAGE);
	}
	// The country's bonus follows the kind of battle and is added to the base, not multiplied with
	// it: a base of 1.100 and a country value of -0.200 make 0.900 of the sub-unit's frontage.
	const int key = GetCombat()->GetKind() == CCombat::KIND_NAVAL ? MODIFIER_NAVAL_FRONTAGE : MODIFIER_LAND_FRONTAGE;
	CFixedPoint total;
	for (const CFlankEntry& entry : m_Entries)
	{
		const CModifier* country = CountryModifier(*entry.subUnit);
		total += entry.subUnit->GetFrontage() * (base + (country != nullptr ? country->GetValue(key) : CFixedPoint()));
	}
	return total;
}

CFixedPoint CCombatFlank::GetWidthFactor() const
{
	const CFixedPoint frontage = GetFrontage(true);
	const CTerrainCategory* terrain = GetCombat()->GetTerrain();
	// Returning early for a narrow flank also keeps an empty one, with frontage 0, from dividing
	// by zero.
	if (frontage <= FIXED_1 || terrain == nullptr)
		return FIXED_1;
	// A flank too wide for the terrain fires in proportion: a terrain value of 5 against a
	// frontage of 10 gives 0.5. Spare room gives no bonus.
	return std::min(FIXED_1, terrain->GetBattleFrontageModifier() / frontage);
}

// Compares the summed attack times whole strength of both flanks in the two phases. Modifiers,
// leaders and rate of fire play no part.
bool CCombatFlank::PrefersPhase(const CCombatFlank& other, int from, int to) const
{
	auto sum = [](const CCombatFlank& flank, int phase) {
		std::int64_t total = 0;
		for (const CFlankEntry& entry : flank.m_Entries)
			total += (entry.subUnit->GetAttack(phase) * CFixedPoint(entry.subUnit->GetStrengthInt())).GetRaw() / 1000;
		return total;
	};
	const std::int64_t ownFrom = sum(*this, from);
	const std::int64_t ownTo = sum(*this, to);
	const std::int64_t otherFrom = sum(other, from);
	const std::int64_t otherTo = sum(other, to);
	// Ahead now and behind later means stay; not ahead now but ahead later means change.
	if (ownFrom > otherFrom && ownTo < otherTo)
		return false;
	if (ownFrom <= otherFrom && ownTo > otherTo)
		return true;
	// Otherwise the larger lead decides, and a tie favours the change. Leading 100 to 80 now and
	// 150 to 140 later compares 20 with 10, so the flank prefers to stay.
	return ownFrom - otherFrom <= ownTo - otherTo;
}

void CCombatFlank::ReceiveFire(int entry, CFixedPoint damage, CFixedPoint moraleDamage, CSubUnit* attacker)
{
	if (entry < 0 || entry >= GetNumEntries())
		return;
	CFlankEntry& hit = m_Entries[static_cast<size_t>(entry)];
	// Must come before the sum is updated. A later attacker takes the credit only if its single
	// shot exceeds all the damage before it: after shots of 5 and 3, one of 9 does and one of 7
	// does not.
	if (hit.damage < damage)
		hit.attacker = attacker;
	hit.damage += damage;
	hit.moraleDamage += moraleDamage;
}

// Lets each sub-unit with morale shoot once it is reloaded and its initiative has come. The
// multiplier scales the whole flank's damage.
void CCombatFlank::Fire(CFixedPoint multiplier)
{
	if (m_Retreat || !HasStrength())
		return;
	// Entries that were added or removed need targets before the loop uses them.
	if (m_EntriesChanged)
		AssignTargets();
	const CModifier* sets[MAX_MODIFIER_SETS];
	int count = GetModifierSets(sets);
	sets[count++] = &ResolveLeader()->GetModifier();
	// Defenders against an assault also hurt morale directly, by a tenth of their damage: 20
	// damage brings 2 morale damage. For other flanks the extra part is zero.
	const CFixedPoint moraleFactor = IsAssaultDefender() ? CFixedPoint::FromRaw(100) : CFixedPoint();
	const CFixedPoint factor = GetWidthFactor() * GetFireFactor() * multiplier;
	CCombatFlank* opposing = GetTargetFlank();
	if (opposing == nullptr)
		return;
	for (int i = 0; i < GetNumEntries(); ++i)
	{
		CFlankEntry& entry = m_Entries[static_cast<size_t>(i)];
		CSubUnit* subUnit = entry.subUnit;
		// This test comes before the reload count, so a sub-unit without morale does not reload
		// either.
		if (subUnit->GetMorale() <= CFixedPoint())
			continue;
		if (entry.reload > 0)
		{
			--entry.reload;
			continue;
		}
		const CModifier* unitSets[MAX_MODIFIER_SETS];
		std::copy(sets, sets + count, unitSets);
		const int unitCount = WithCountry(unitSets, count, *subUnit);
		const int key = GetInitiativeModifierKey(subUnit->GetType());
		// Adds up in thousandths before cutting to whole rounds: initiative 3 with modifiers of
		// -1.500 gives 1500 / 1000 = 1, so the sub-unit holds its fire until round 1 of the phase.
		const std::int64_t initiative = (static_cast<std::int64_t>(subUnit->GetInitiative(m_Phase)) * 1000 +
			(key != NO_MODIFIER_KEY ? SetValue(unitSets, unitCount, key).GetRaw() : 0)) / 1000;
		if (initiative > m_Round)
			continue;
		const int size = opposing->GetNumEntries();
		auto usable = [&](int target) {
			if (target < 0 || target >= size)
				return false;
			const CSubUnit* aimed = opposing->m_Entries[static_cast<size_t>(target)].subUnit;
			// Pursuers may also shoot at sub-units whose morale is gone; in the other phases these
			// need a new target.
			return aimed->GetStrength() > CFixedPoint() && (m_Phase == PHASE_PURSUE || aimed->GetMorale() > CFixedPoint());
		};
		if (!usable(entry.target))
		{
			AssignTarget(i, entry.target);
			// AssignTarget can leave the index unchanged, so its range is checked again before it
			// is used.
			if (entry.target < 0 || entry.target >= size)
				continue;
		}
		const CFixedPoint damage = GetSubUnitFirepower(*subUnit, unitSets, unitCount, m_Phase) * factor;
		opposing->ReceiveFire(entry.target, damage, damage * moraleFactor, subUnit);
		// The firing round itself counts, hence the minus one: a rate of 3 sets reload to 2, and
		// the sub-unit skips two rounds and fires in the third.
		entry.reload = subUnit->GetRateOfFire(m_Phase) - 1;
	}
}

// Uses the damage that ReceiveFire gathered, and does not reset it.
int CCombatFlank::ApplyRoundDamage(int phase)
{
	const CModifier* sets[MAX_MODIFIER_SETS];
	const int count = GetModifierSets(sets);
	const CFixedPoint bonus = GetLeaderBonus();
	CGameState* state = CGameState::GetInstance();
	int lost = 0;
	for (CFlankEntry& entry : m_Entries)
	{
		CSubUnit* subUnit = entry.subUnit;
		const CModifier* unitSets[MAX_MODIFIER_SETS];
		std::copy(sets, sets + count, unitSets);
		const int unitCount = WithCountry(unitSets, count, *subUnit);
		CFixedPoint strengthLoss;
		CFixedPoint moraleLoss;
		ResolveDamage(*subUnit, entry.damage, entry.moraleDamage, phase, unitSets, unitCount, bonus, strengthLoss, moraleLoss);
		// Casualties are the drop in whole strength, so a loss too small to change that number
		// lowers strength but adds nothing to the tallies or to the country's returning manpower.
		const int before = subUnit->GetStrengthInt();
		subUnit->SetStrength(std::max(subUnit->GetStrength() - strengthLoss, CFixedPoint()));
		const int fallen = before - subUnit->GetStrengthInt();
		if (fallen > 0)
		{
			lost += fallen;
			const int type = subUnit->GetType();
			if (type >= 0 && type < NUM_SUBUNIT_TYPES)
				m_Losses.SetCurrent(type, m_Losses.GetCurrent(type) + fallen);
			if (CCountry* country = subUnit->GetCountry().GetCountry())
				country->AddTricklebackManpower(fallen);
		}
		if (IsRandomLogEnabled() && moraleLoss.GetRaw() != 0)
			CLog("combat", __LINE__, LOG_RANDOM) << "M: " << static_cast<double>(moraleLoss.GetRaw()) / 1000 << std::endl;
		subUnit->SetMorale(subUnit->GetMorale() - moraleLoss);
		// Credits the entry's recorded attacker when strength runs out. The death reason must
		// still be 0, so a sub-unit that already has one is not credited again.
		if (subUnit->GetStrength() <= CFixedPoint() && entry.attacker != nullptr && subUnit->GetDeathReason() == 0)
		{
			// A garrison yields no flag, but its killer is still recorded.
			if (!subUnit->IsGarrison())
				entry.attacker->AddCapturedFlag(subUnit);
			entry.attacker->SetKiller(subUnit);
		}
	}
	(void)state;
	return lost;
}

CLeader* CCombatFlank::FindFlankLeader() const
{
	CLeader* best = CLeader::GetNoLeader();
	int bestSize = 0;
	for (const CUnit* unit : m_Side->GetUnits())
	{
		CLeader* leader = unit->GetFlankLeader(m_Index);
		const int size = leader->GetCommandSize();
		// The strict comparison keeps the earlier unit's leader on a tie, and leaders with a
		// command size of 0 never replace the placeholder.
		if (size > bestSize)
		{
			best = leader;
			bestSize = size;
		}
	}
	return best;
}

// Refreshes the leader first, because the command's weight and the event's chance both depend on
// him.
void CCombatFlank::ChooseCommand()
{
	CLeader* leader = FindFlankLeader();
	CLeader* current = ResolveLeader();
	if (current != leader)
	{
		SetLastLeader(current);
		SetLeader(leader);
	}
	// Reserves get a leader but neither a command nor an event.
	if (m_Index == RESERVES)
		return;
	if (!m_HasSetCommand)
	{
		// Set before anything is found, so the choice is made once until the flag is cleared.
		// Without a list or candidates the present command stays.
		m_HasSetCommand = true;
		const CCombat* combat = GetCombat();
		const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
		const std::vector<const CCombatCommand*>* list = nullptr;
		if (combat->GetKind() == CCombat::KIND_LAND)
			list = &database.GetLandCommands();
		else if (combat->GetKind() == CCombat::KIND_NAVAL)
			list = &database.GetNavalCommands();
		if (list != nullptr)
		{
			CScriptScope scope(0);
			scope.BindToFlank(this);
			std::vector<std::pair<const CCombatCommand*, int>> candidates;
			for (const CCombatCommand* command : *list)
			{
				if (command->GetIndex() > 0 && command->GetPotential().Evaluate(scope) && command->GetAllow().Evaluate(scope))
					candidates.emplace_back(command, WeightOf(command->GetChance(), scope));
			}
			if (!candidates.empty())
			{
				const CLeader* flankLeader = ResolveLeader();
				// Without a real leader the side's first unit tells which command is wanted; a
				// side without units has no wish.
				const CUnit* unit = flankLeader->IsReal() ? flankLeader->GetUnit()
					: (m_Side->GetUnits().IsEmpty() ? nullptr : m_Side->GetUnits().GetHead()->m_Value);
				if (unit != nullptr)
				{
					const int chosen = unit->GetFlankCommand(m_Index);
					for (auto& [command, weight] : candidates)
					{
						// Adding 1 gives the wanted command a weight even when its own chance is
						// 0. A weight of 4 with a leader bonus of 6 becomes 5 * 6 = 30.
						if (chosen >= 1 && command->GetIndex() == chosen)
							weight = (weight + 1) * GetLeaderCommandBonus(flankLeader);
					}
				}
				int total = 0;
				for (const auto& candidate : candidates)
					total += candidate.second;
				// A draw needs a positive total, so when all weigh nothing the first candidate is
				// taken.
				m_Command = total < 1 ? candidates.front().first : DrawByWeight(candidates, total);
			}
		}
	}
	// Events are chosen anew on each call, even while the command stays.
	ChooseEvent();
}

void CCombatFlank::ChooseEvent()
{
	const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
	const CCombatEvent* result = database.GetEvent(0);
	const CLeader* leader = ResolveLeader();
	// A follow-up event comes without a roll or a check of its conditions. Otherwise the flank
	// falls back to event 0 unless the leader's chance succeeds and an allowed event has weight.
	if (m_Event->GetNextEvent() != nullptr)
		result = m_Event->GetNextEvent();
	else if (!m_Command->GetEvents().empty() && CombatRandom(100) < GetLeaderEventChance(leader))
	{
		CScriptScope scope(0);
		scope.BindToFlank(this);
		std::vector<std::pair<const CCombatEvent*, int>> candidates;
		int total = 0;
		for (const CCombatEvent* event : m_Command->GetEvents())
		{
			if (!event->GetAllow().Evaluate(scope))
				continue;
			const int weight = WeightOf(event->GetChance(), scope);
			if (weight <= 0)
				continue;
			candidates.emplace_back(event, weight);
			total += weight;
		}
		if (total > 0)
			result = DrawByWeight(candidates, total);
	}
	m_Event = result;
	if (result->GetIndex() >= 1)
		m_Side->LogEvent(result, ResolveLeader(), m_Index);
}

// Draws from three shares: this flank's wish, the other's wish, and the rounds already fought,
// which favour the change whatever the flanks want. The longer the phase lasts, the likelier it
// ends.
bool CCombatFlank::RollPhaseChange(CCombatFlank& other, int from, int to)
{
	const bool ownPrefers = PrefersPhase(other, from, to);
	const bool otherPrefers = other.PrefersPhase(*this, from, to);
	const std::int64_t r = m_Round;
	const std::int64_t b = NMilitary::BASIC_BOMBARD_ROUNDS.GetRaw();
	// The phase's progress in thousandths of the basic number of rounds: round 3 of 5.000 gives
	// 3000000 / 5000 = 600.
	const std::int64_t q = b == 0 ? -1 : r * 1000 * 1000 / b;
	auto weight = [&](bool prefers, const CLeader* leader) {
		const std::int64_t maneuver = leader->GetManeuver();
		// At that progress a leader with maneuver 4 weighs 600 * 4 / 1000 + 1 = 3 if he wants the
		// change. If he does not, he weighs 4 + 1, plus 2 for the rounds still missing, so 7.
		if (prefers)
			return q * maneuver / 1000 + 1;
		std::int64_t w = maneuver + 1;
		if (r * 1000 < b)
			w += (b - r * 1000) / 1000;
		return w;
	};
	const std::int64_t ownWeight = weight(ownPrefers, ResolveLeader());
	const std::int64_t otherWeight = weight(otherPrefers, other.ResolveLeader());
	const std::int64_t total = r + ownWeight + otherWeight;
	// The draw takes an int, so the total is capped first. With the weights 3 and 7 in round 3 it
	// is out of 13: 0 to 2 follow this flank, 3 to 9 the other, and 10 to 12 change the phase.
	const std::int64_t x = total > 0 ? CombatRandom(static_cast<int>(std::min<std::int64_t>(total, INT32_MAX))) : 0;
	if (x < ownWeight)
		return ownPrefers;
	if (x < ownWeight + otherWeight)
		return otherPrefers;
	return true;
}

CFixedPoint CCombatFlank::GetOppositionRatio() const
{
	const CCombatSide* opponent = m_Side->GetOpponent();
	if (opponent == nullptr)
		return CFixedPoint(100);
	const std::int64_t own = GetWholeStrength();
	if (own == 0)
		return CFixedPoint::FromRaw(10);
	std::int64_t aimed = 0;
	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
	{
		if (opponent->GetFlank(index).GetTarget() == m_Index)
			aimed += opponent->GetFlank(index).GetWholeStrength();
	}
	if (aimed == 0)
		return CFixedPoint::FromRaw(-1);
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(own * 1000 * 1000 / (aimed * 1000)));
}

CSubUnit* CCombatFlank::GetWeakestEntry() const
{
	CSubUnit* weakest = nullptr;
	// Only morale below 10 counts, so the result is null for an empty flank and for one whose
	// sub-units all have 10 or more. On a tie the earlier entry wins.
	CFixedPoint lowest = CFixedPoint(10);
	for (const CFlankEntry& entry : m_Entries)
	{
		if (entry.subUnit->GetMorale() < lowest)
		{
			lowest = entry.subUnit->GetMorale();
			weakest = entry.subUnit;
		}
	}
	return weakest;
}
