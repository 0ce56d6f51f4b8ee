/*
 * Keeps one side of a fight: its units, and their subunits spread over centre 0, left 1, right 2
 * and reserves 3. AddUnit and RemoveUnit change the unit list and the flanks together, and
 * strength, morale and reserve moves are then worked out from the flank entries. Naval battles and
 * sieges put everything into flank 0. ChooseTargets also writes to the opponent's flanks, so the
 * order in which the two sides call it matters. The side reads its combat even in its destructor,
 * so the combat's location must still be readable then.
 */
#include "military/CombatSide.h"

#include "core/Date.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <span>

namespace
{
// The flanks' save keys, in the order they are written.
constexpr int FLANK_WRITE_ORDER[] = {1, 0, 2, 3};
// Indexed by flank number, not by write order: the order above writes left, centre, right,
// reserves.
constexpr int FLANK_KEYWORDS[] = {KEYWORD_CENTER, KEYWORD_LEFT, KEYWORD_RIGHT, KEYWORD_RESERVES};
}

CCombatSide::CCombatSide(CCombat* combat, bool isAttacker)
	: m_IsAttacker(isAttacker)
	, m_Combat(combat)
	, m_SupplyFactor(FIXED_1)
	, m_SupportFactor(FIXED_1)
	, m_FrontageFactor(FIXED_1)
{
	for (int index = 0; index < NUM_FLANKS; ++index)
		m_Flanks[index].Init(this, index);
}

CCombatSide::~CCombatSide()
{
	CUnit* garrison = m_Garrison;
	if (garrison == nullptr)
		return;
	m_Garrison = nullptr;
	CProvince* location = m_Combat->GetLocation();
	// The garrison's remaining men go back to the province only while its controller is still the
	// garrison's country. After a capture the new holder does not inherit them.
	if (location != nullptr && location->GetController() == garrison->GetCountry())
		location->SetGarrison(CFixedPoint(garrison->GetTotalStrengthInt()));
	m_Units.RemoveValue(garrison);
	// The country must be looked up before the tag is cleared below. The unit is taken off the
	// side, its country and its fights before the game state removes it.
	if (CCountry* country = garrison->GetCountry().GetCountry())
		country->RemoveUnit(garrison);
	garrison->SetCountry(CCountryTag());
	garrison->ClearCombat();
	garrison->ClearSiege();
	CGameState::GetInstance()->RemoveUnit(garrison);
}

void CCombatSide::WriteMembers(CScriptWriter& writer) const
{
	// The garrison has its own key, so that loading can set m_Garrison again.
	for (const CUnit* unit : m_Units)
		writer.WriteId(unit == m_Garrison ? KEYWORD_GARRISON : KEYWORD_UNIT, unit->GetPair());
	if (m_Overrun)
		writer.WriteBool(KEYWORD_OVERRUN, true);
	// Every flank, an empty one too: its phase, rounds, target and chosen command go on deciding the fight.
	for (int index : FLANK_WRITE_ORDER)
		writer.WriteObject(FLANK_KEYWORDS[index], m_Flanks[index]);
	writer.WriteInt(KEYWORD_DICE, m_Dice);
	// The last reserve move and the naval line position are carried into the next rounds.
	if (m_LastReserveChoice != 0)
		writer.WriteNamedFixedPoint("reserve_choice", CFixedPoint(m_LastReserveChoice));
	if (m_ReserveFlank != 0)
		writer.WriteNamedFixedPoint("reserve_flank", CFixedPoint(m_ReserveFlank));
	if (m_Position != CFixedPoint() || m_Combat->GetKind() == CCombat::KIND_NAVAL)
		writer.WriteNamedFixedPoint("position", m_Position);
}

void CCombatSide::ReadMember(CScriptReader& reader, int keyword)
{
	// A result of NUM_FLANKS or more means the key names no flank.
	const int flank = GetFlankFromToken(keyword);
	if (flank < NUM_FLANKS)
	{
		reader.ReadObject(m_Flanks[flank]);
		return;
	}
	switch (keyword)
	{
	case KEYWORD_UNIT:
		ReadUnitRef(reader, false);
		return;
	case KEYWORD_GARRISON:
	case KEYWORD_BRIGADE:
		ReadUnitRef(reader, true);
		return;
	case KEYWORD_DICE:
		reader.ReadInt(m_Dice);
		// With 6 sides, a saved 9 becomes 6 and a saved -2 becomes 0. The inner maximum keeps the
		// upper bound above the lower one even if the setting is 0.
		m_Dice = std::clamp(m_Dice, 0, std::max(1, NMilitary::COMBAT_DICE_SIDES));
		return;
	case KEYWORD_OVERRUN:
		reader.ReadBool(m_Overrun);
		return;
	default:
		break;
	}
	const std::string& key = reader.GetKey().text;
	CFixedPoint value;
	if (key == "reserve_choice" || key == "reserve_flank")
	{
		reader.ReadFixedPoint(value);
		const int number = value.ToInt();
		if (key == "reserve_choice")
			m_LastReserveChoice = number >= 0 && number <= 9 ? number : 0;
		else
			m_ReserveFlank = number >= 0 && number < NUM_FLANKS ? number : 0;
		return;
	}
	if (key == "position")
	{
		reader.ReadFixedPoint(m_Position);
		return;
	}
	CPersistent::ReadMember(reader, keyword);
}

void CCombatSide::ReadUnitRef(CScriptReader& reader, bool garrison)
{
	// The unit must be registered before the combat is read. An unknown id, an object that is no
	// unit and a unit already listed are ignored. The flanks are not filled here, as their entries
	// come from their own blocks.
	CUnit* unit = dynamic_cast<CUnit*>(FindObjectById(ReadCombatReference(reader)));
	if (unit == nullptr || m_Units.FindFrom(m_Units.GetHead(), unit) != nullptr)
		return;
	m_Units.PushBack(unit);
	if (garrison)
		m_Garrison = unit;
}

CCombatSide* CCombatSide::GetOpponent() const
{
	return m_IsAttacker ? m_Combat->GetDefender() : m_Combat->GetAttacker();
}

void CCombatSide::RollDice(int bonus)
{
	const int sides = NMilitary::COMBAT_DICE_SIDES;
	// With 6 sides, a draw of 4 and a bonus of 2 give 7, held at 6; a draw of 0 with a bonus of -1
	// gives 0, raised to 1.
	m_Dice = std::clamp(CombatRandom(sides) + bonus + 1, 1, std::max(1, sides));
}

void CCombatSide::AddUnit(CUnit* unit)
{
	// A unit already listed has its subunits taken out first and spread again, so none stands in a
	// flank twice.
	if (m_Units.FindFrom(m_Units.GetHead(), unit) != nullptr)
	{
		for (CSubUnit* subUnit : unit->GetSubUnits())
			RemoveSubUnit(subUnit);
	}
	else
		m_Units.PushBack(unit);
	DistributeSubUnits(unit);
}

void CCombatSide::DistributeSubUnits(CUnit* unit)
{
	if (!m_Combat->IsBattle() || m_Combat->GetKind() == CCombat::KIND_NAVAL)
	{
		for (CSubUnit* subUnit : unit->GetSubUnits())
			m_Flanks[0].AddSubUnit(subUnit);
		return;
	}
	for (int index = 0; index < NUM_FLANKS; ++index)
	{
		for (CSubUnit* subUnit : unit->GetFlankSubUnits(index))
		{
			CCombatFlank& flank = m_Flanks[index];
			// Fresh troops stop a flank's retreat and drop its chosen command. This happens only
			// when the unit has subunits for that flank.
			if (flank.IsRetreatingInPursuit())
			{
				flank.SetRetreat(false);
				flank.ResetCommand();
			}
			flank.AddSubUnit(subUnit);
		}
	}
}

void CCombatSide::RemoveUnit(CUnit* unit)
{
	if (!m_Units.RemoveValue(unit))
		return;
	for (CSubUnit* subUnit : unit->GetSubUnits())
		RemoveSubUnit(subUnit);
	// Without this the destructor would still treat the departed unit as the garrison and remove
	// it from the game.
	if (m_Garrison == unit)
		m_Garrison = nullptr;
}

void CCombatSide::RemoveSubUnit(const CSubUnit* subUnit)
{
	const int flanks = m_Combat->GetKind() == CCombat::KIND_NAVAL ? 1 : NUM_FLANKS;
	for (int index = 0; index < flanks; ++index)
	{
		// A subunit stands in one flank at a time, so the search ends at the first hit.
		if (m_Flanks[index].RemoveSubUnit(subUnit))
			return;
	}
}

void CCombatSide::MoveSubUnit(CSubUnit* subUnit, int from, int to)
{
	m_Flanks[from].RemoveSubUnit(subUnit);
	m_Flanks[to].AddSubUnit(subUnit);
}

void CCombatSide::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	m_Units.GetTypeCounts(counts);
}

CFixedPoint CCombatSide::GetMorale() const
{
	if (m_Combat->GetKind() == CCombat::KIND_NAVAL)
		return m_Flanks[0].GetMorale();
	std::int64_t weighted = 0;
	std::int64_t strength = 0;
	for (const CCombatFlank& flank : m_Flanks)
	{
		// Morale is weighted by men: 300 men at 2.000 and 100 at 1.000 give (2000 * 300 + 1000 *
		// 100) / 400 = 1750, or 1.750. The sums are 64 bits wide because raw morale times men can
		// outgrow 32. A side without men has morale 0.
		const int whole = flank.GetWholeStrength();
		weighted += static_cast<std::int64_t>(flank.GetMorale().GetRaw()) * whole;
		strength += whole;
	}
	return strength > 0 ? CFixedPoint::FromRaw(static_cast<std::int32_t>(weighted / strength)) : CFixedPoint();
}

bool CCombatSide::IsBroken() const
{
	CSubUnitTypeCounts counts;
	GetTypeCounts(counts);
	return GetMorale() < NMilitary::MORALE_COLLAPSE_THRESHOLD || counts.GetTotal() == 0;
}

bool CCombatSide::HasNoFrontStrength() const
{
	// Reserves do not count: a side whose only men stand in flank 3 has no front strength.
	// EndCombat uses this to judge an assault.
	for (int index = 0; index < CCombatFlank::RESERVES; ++index)
	{
		if (m_Flanks[index].HasStrength())
			return false;
	}
	return true;
}

CLeader* CCombatSide::GetCommander() const
{
	// Starts from the placeholder leader instead of null, so callers can ask IsReal on the result
	// without a null test.
	CLeader* best = CLeader::GetNoLeader();
	const CCountryTag mainAttacker = m_Combat->GetMainAttacker();
	const CCountryTag mainDefender = m_Combat->GetMainDefender();
	for (const CUnit* unit : m_Units)
	{
		CLeader* leader = unit->GetLeader();
		// The first real leader is taken whatever his country. After that, a leader replaces him
		// only if he commands more and belongs to the main attacker or main defender.
		if (!best->IsReal())
			best = leader;
		else if (leader->CommandsMoreThan(*best) &&
			(leader->GetCountry() == mainAttacker || leader->GetCountry() == mainDefender))
			best = leader;
	}
	return best;
}

int CCombatSide::GetWholeStrengthOfType(int type) const
{
	int total = 0;
	for (const CCombatFlank& flank : m_Flanks)
	{
		for (const CFlankEntry& entry : flank.GetEntries())
		{
			// A negative type counts every type.
			if (type < 0 || entry.subUnit->GetType() == type)
				total += entry.subUnit->GetStrengthInt();
		}
	}
	return total;
}

int CCombatSide::GetWholeStrength() const
{
	return GetWholeStrengthOfType(-1);
}

void CCombatSide::SetProwessOfCommander()
{
	const CLeader* commander = GetCommander();
	m_Prowess = commander->IsReal() ? commander->GetProwess(m_IsAttacker) : CFixedPoint();
}

void CCombatSide::UpdateFactors(CCombat&)
{
	m_FrontageFactor = FIXED_1;
	SetProwessOfCommander();
}

void CCombatSide::StartRound()
{
	for (CCombatFlank& flank : m_Flanks)
	{
		flank.ClearRoundDamage();
		flank.UpdateScreen();
	}
}

void CCombatSide::ChooseTargets(CCombatSide& opponent)
{
	for (int index = 0; index < NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = m_Flanks[index];
		if (!flank.HasStrength())
			continue;
		// A flank retreating in pursuit looks straight ahead and takes no part in the search.
		if (flank.IsRetreatingInPursuit())
		{
			flank.SetTarget(index);
			continue;
		}
		CCombatFlank& facing = opponent.GetFlank(index);
		const bool pursuing = flank.IsPursuing();
		// A flank that is not pursuing itself avoids a facing one in the pursuit phase. The
		// reserves also avoid the facing reserves while any enemy front flank has strength.
		bool avoid = facing.GetPhase() == CCombatFlank::PHASE_PURSUE && !pursuing;
		if (index == CCombatFlank::RESERVES)
		{
			for (int front = 0; front < CCombatFlank::RESERVES; ++front)
				avoid = avoid || opponent.GetFlank(front).HasStrength();
		}
		const int current = flank.GetTarget();
		CCombatFlank* aimed = current >= 0 && current < NUM_FLANKS ? &opponent.GetFlank(current) : nullptr;
		const bool aimedAvoid = aimed != nullptr && aimed->GetPhase() == CCombatFlank::PHASE_PURSUE && !pursuing;
		if (facing.HasStrength() && !avoid)
		{
			flank.SetTarget(index);
			// Two facing flanks fight in the same phase, the lower of the two: the one that is
			// further on is set back.
			if (flank.GetPhase() < facing.GetPhase())
				facing.SetPhase(flank.GetPhase());
			else if (facing.GetPhase() < flank.GetPhase())
				flank.SetPhase(facing.GetPhase());
			continue;
		}
		// A flank that cannot fight straight ahead keeps its current target while that target
		// still has strength.
		if (aimed != nullptr && aimed->HasStrength() && !aimedAvoid)
			continue;

		// The order of search: a wing tries its own number, then the centre, the other wing and
		// the reserves, so flank 2 gets 2, 0, 1, 3. Centre and reserves try the centre first and
		// draw which wing comes next.
		int order[4];
		if (index == 0 || index == CCombatFlank::RESERVES)
		{
			const int r = (GetSynchedRandom() & 1) != 0 ? 2 : 1;
			order[0] = 0;
			order[1] = r;
			order[2] = 3 - r;
			order[3] = 3;
		}
		else
		{
			order[0] = index;
			order[1] = 0;
			order[2] = index == 1 ? 2 : 1;
			order[3] = 3;
		}
		// Tries 0 to 3 pass over flanks retreating in pursuit, and tries 4 to 7 accept them. Try 8
		// is reached only if no enemy flank has strength, and then aims at the first of the order.
		for (int i = 0; i <= 8; ++i)
		{
			CCombatFlank& candidate = opponent.GetFlank(order[i % 4]);
			if (i == 8)
			{
				flank.SetTarget(order[0]);
				if (candidate.GetPhase() == CCombatFlank::PHASE_PURSUE && !flank.IsRetreatingInPursuit() && !flank.IsPursuing())
				{
					flank.SetPhase(CCombatFlank::PHASE_PURSUE);
					flank.SetPursue(true);
				}
				break;
			}
			if (i < 4 && candidate.IsRetreatingInPursuit())
				continue;
			if (!candidate.HasStrength())
				continue;
			flank.SetTarget(order[i % 4]);
			// An enemy flank that is pursuing or unanswered is turned to face this one: its
			// pursuit ends and both take one phase, with pursuit lowered to combat. Any other
			// enemy flank keeps its phase, and this flank adopts it.
			if (candidate.IsPursuing() || candidate.IsUnanswered())
			{
				if (candidate.IsPursuing())
					candidate.SetPursue(false);
				const int phase = flank.GetPhase() == CCombatFlank::PHASE_PURSUE ? CCombatFlank::PHASE_COMBAT : flank.GetPhase();
				flank.SetPhase(phase);
				candidate.SetPhase(phase);
				candidate.SetTarget(index);
			}
			else if (flank.GetPhase() != candidate.GetPhase())
				flank.SetPhase(candidate.GetPhase());
			if (candidate.GetPhase() == CCombatFlank::PHASE_PURSUE)
				flank.SetPursue(true);
			break;
		}
	}
}

void CCombatSide::UpdateSupplyFactor(CCombat&)
{
	std::int64_t held = 0;
	std::int64_t room = 0;
	for (const CUnit* unit : m_Units)
	{
		held += unit->GetSupplyValue();
		room += unit->GetSupplyRoom();
	}
	const std::int64_t need = room * NMilitary::BATTLE_SUPPLY_DAYS;
	// A side with no supply room needs nothing and gets the full factor here.
	if (held >= need)
	{
		m_SupplyFactor = FIXED_1;
		return;
	}
	// Dividing the need by 1000 first gives the ratio in thousandths: 10000 held of 40000 needed
	// is 10000 / 40 = 250, or 0.250. With a minimum of 0.500 the factor is 0.500 + 0.250 * 0.500 =
	// 0.625. The maximum of 1 avoids a division by zero for needs below 1000.
	const std::int64_t n = std::max<std::int64_t>(need / 1000, 1);
	const CFixedPoint ratio = CFixedPoint::FromRaw(static_cast<std::int32_t>(held / n));
	m_SupplyFactor = NMilitary::BATTLE_MIN_SUPPLY + ratio * (FIXED_1 - NMilitary::BATTLE_MIN_SUPPLY);
}

void CCombatSide::UpdateSupportFactor(CCombat&)
{
	m_SupportFactor = FIXED_1;
	const std::int64_t service = GetWholeStrengthOfType(SUBUNIT_SERVICE);
	const std::int64_t total = GetWholeStrength();
	// One service man in a hundred is enough: 10 of 1000 raises the factor to 1.100, while 9 leave
	// it at 1. More service troops add nothing.
	if (100 * service >= total)
		m_SupportFactor += CFixedPoint::FromRaw(100);
}

CSubUnit* CCombatSide::PickReserve(int flank, bool guardsAllowed, bool noAttackAllowed) const
{
	if (flank < 0 || flank >= NUM_FLANKS)
		return nullptr;
	CSubUnit* best = nullptr;
	std::int64_t bestScore = 0;
	for (const CFlankEntry& entry : m_Flanks[flank].GetEntries())
	{
		CSubUnit* subUnit = entry.subUnit;
		if ((!guardsAllowed && subUnit->GetType() == SUBUNIT_GUARD) || (!noAttackAllowed && subUnit->HasNoCombatAttack()))
			continue;
		const std::int64_t power = static_cast<std::int64_t>((subUnit->GetAttack(CCombatFlank::PHASE_COMBAT) +
			subUnit->GetDefense(CCombatFlank::PHASE_COMBAT)).GetRaw());
		// Attack plus defence, times morale, times strength: 3.000, 2.000 and 500.000 score
		// 3000000. The best score starts at 0, so a subunit without morale or strength is not
		// picked, and on a tie the earlier entry stays.
		const std::int64_t score = power * subUnit->GetMorale().GetRaw() / 1000 * subUnit->GetStrength().GetRaw() / 1000;
		if (score > bestScore)
		{
			bestScore = score;
			best = subUnit;
		}
	}
	return best;
}

// Makes at most one reserve decision per call: it either pulls one subunit back from a thin flank
// or sends reserves forward. The choice and flank are cleared first, so a call that returns early
// leaves no old decision behind.
void CCombatSide::CommitReserves()
{
	m_LastReserveChoice = 0;
	m_ReserveFlank = 0;
	CCombatFlank& reserves = m_Flanks[CCombatFlank::RESERVES];
	CCombatSide* opponent = GetOpponent();
	if (reserves.GetEntries().empty() || opponent == nullptr)
		return;
	const CLeader* leader = reserves.ResolveLeader();
	const bool real = leader->IsReal();
	const int skill = leader->GetManeuver() + 3 + (m_IsAttacker ? leader->GetOffensive() : leader->GetDefensive());
	// Manoeuvre 4 and a fitting skill of 5 give 12: a draw of 12 goes on, a draw of 13 leaves the
	// reserves idle.
	if (CombatRandom(30) > skill)
		return;

	const CFixedPoint bound = CFixedPoint(10);
	// Index 3 means that no front flank qualified: none with morale below 10, or none with a width
	// factor below 0.800.
	int lowMorale = 3;
	int lowWidth = 3;
	CFixedPoint lowestMorale = bound;
	CFixedPoint lowestWidth = CFixedPoint::FromRaw(800);
	for (int index = 0; index < CCombatFlank::RESERVES; ++index)
	{
		const CCombatFlank& flank = m_Flanks[index];
		if (flank.IsRetreatingInPursuit())
			continue;
		const CFixedPoint morale = flank.GetMorale();
		const CFixedPoint width = flank.GetWidthFactor();
		if (morale < lowestMorale)
		{
			lowestMorale = morale;
			lowMorale = index;
		}
		if (width < lowestWidth)
		{
			lowestWidth = width;
			lowWidth = index;
		}
	}

	// A flank too thin for its men sends its weakest back.
	int code = 7;
	// Morale decides how thin is too thin. At width 0.600 a flank with morale 0.900 sends men back
	// under code 7, while one with morale 1.200 holds; below 0.500 it gives way too, under code 8.
	const CFixedPoint thinMorale = lowWidth < CCombatFlank::RESERVES ? m_Flanks[lowWidth].GetMorale() : CFixedPoint();
	bool withdraw = true;
	if (thinMorale > FIXED_1)
	{
		if (lowestWidth >= CFixedPoint::FromRaw(500))
			withdraw = false;
		else
			code = 8;
	}
	if (withdraw && lowWidth < CCombatFlank::RESERVES)
	{
		CSubUnit* weakest = m_Flanks[lowWidth].GetWeakestEntry();
		// A flank's last subunit is not withdrawn, so the move cannot empty the front flank.
		if (weakest != nullptr && m_Flanks[lowWidth].GetNumEntries() > 1)
		{
			MoveSubUnit(weakest, lowWidth, CCombatFlank::RESERVES);
			m_LastReserveChoice = code;
			m_ReserveFlank = lowWidth;
			return;
		}
	}

	int enemyLow = 3;
	CFixedPoint enemyLowest = bound;
	for (int index = 0; index < CCombatFlank::RESERVES; ++index)
	{
		const CFixedPoint morale = opponent->GetFlank(index).GetMorale();
		if (morale < enemyLowest)
		{
			enemyLowest = morale;
			enemyLow = index;
		}
	}

	// Code 9, one subunit to a random front flank, stands when there is no real leader or his plan
	// fails.
	code = 9;
	if (real)
	{
		// Manoeuvre 3 with a draw of 5 gives 4, a strong plan; with a draw of 1 it gives 0, and
		// code 9 stays.
		const int t2 = leader->GetManeuver() + CombatRandom(6) - 4;
		const bool aggressive = lowestMorale > CFixedPoint::FromRaw(800) ||
			CombatRandom(6) - leader->GetDefensive() + leader->GetOffensive() + 1 >= 6;
		const CFixedPoint half = CFixedPoint::FromRaw(500);
		if (t2 >= 1)
		{
			const bool strong = t2 >= 4;
			// Even codes go against the enemy's weakest flank, odd ones to the own weakest. An
			// opposition ratio above 0.500 sends one subunit (6 or 5). Otherwise the reserves go
			// together, guards included only with a strong plan (2 or 1).
			if (aggressive)
				code = opponent->GetFlank(enemyLow).GetOppositionRatio() > half ? 6 : (strong ? 2 : 4);
			else
				code = m_Flanks[lowMorale].GetOppositionRatio() > half ? 5 : (strong ? 1 : 3);
		}
	}

	// The own flank that aims at the enemy's weakest one, tried as centre, right, left. The centre
	// serves if none does.
	int facing = 0;
	for (int index : {0, 2, 1})
	{
		if (m_Flanks[index].GetTarget() == enemyLow)
		{
			facing = index;
			break;
		}
	}
	if (m_Flanks[facing].IsRetreatingInPursuit())
		return;

	// Without a front flank to receive them the reserves stay where they are.
	const int weakFlank = lowMorale;
	// Of the codes tested, this stops 1, 3 and 5. For 1 and 3 it is vital: moving from the
	// reserves to the reserves would never shrink them, and the loop below would not end.
	if (weakFlank == CCombatFlank::RESERVES && code >= 1 && code <= 5 && code != 2 && code != 4)
		return;
	m_LastReserveChoice = code;
	switch (code)
	{
	case 1:
	case 2:
	case 3:
	case 4:
	{
		const int to = code == 1 || code == 3 ? weakFlank : facing;
		const bool guards = code == 1 || code == 2;
		// The best subunit goes first and at least one stays behind. The loop also ends when only
		// guards that are held back or subunits without an attack remain.
		while (reserves.GetNumEntries() > 1)
		{
			CSubUnit* pick = PickReserve(CCombatFlank::RESERVES, guards, false);
			if (pick == nullptr)
				break;
			MoveSubUnit(pick, CCombatFlank::RESERVES, to);
		}
		m_ReserveFlank = to;
		return;
	}
	case 5:
	case 6:
	{
		// Unlike the codes above, this does not hold back a last subunit, so it can empty the
		// reserves.
		CSubUnit* pick = PickReserve(CCombatFlank::RESERVES, false, false);
		if (pick == nullptr)
		{
			m_LastReserveChoice = 0;
			return;
		}
		const int to = code == 5 ? weakFlank : facing;
		MoveSubUnit(pick, CCombatFlank::RESERVES, to);
		m_ReserveFlank = to;
		return;
	}
	default:
	{
		CSubUnit* pick = PickReserve(CCombatFlank::RESERVES, false, false);
		if (pick == nullptr)
		{
			m_LastReserveChoice = 0;
			return;
		}
		reserves.RemoveSubUnit(pick);
		// Draws of 0, 1 and 2 become left, right and centre.
		const int r = CombatRandom(3) + 1;
		const int to = r == 3 ? 0 : r;
		m_Flanks[to].AddSubUnit(pick);
		m_ReserveFlank = to;
		return;
	}
	}
}

void CCombatSide::LogEvent(const CCombatEvent* event, CLeader* leader, int flank)
{
	m_EventLog.push_back({event, leader, flank, CGameState::GetInstance()->GetDate().GetHours()});
}

void CCombatSide::DestroyAllUnits()
{
	CGameState* state = CGameState::GetInstance();
	while (!m_Units.IsEmpty())
	{
		CUnit* unit = m_Units.GetHead()->m_Value;
		state->RemoveUnit(unit);
		m_Units.RemoveValue(unit);
	}
}

void CCombatSide::LoseServiceTrain()
{
	CCombatFlank& reserves = m_Flanks[CCombatFlank::RESERVES];
	int service = 0;
	int others = 0;
	for (const CFlankEntry& entry : reserves.GetEntries())
		(entry.subUnit->GetType() == SUBUNIT_SERVICE ? service : others) += 1;
	// Entries are counted, not men: three service subunits against two others are lost, two
	// against two are kept.
	if (service <= others)
		return;
	for (const CFlankEntry& entry : reserves.GetEntries())
	{
		CSubUnit* subUnit = entry.subUnit;
		if (subUnit->GetType() != SUBUNIT_SERVICE)
			continue;
		// The men are counted before the strength is taken away, since both the losses and the
		// manpower returned to the country need the figure.
		const int men = subUnit->GetStrengthInt();
		subUnit->AddStrength(-subUnit->GetStrength());
		reserves.GetLosses().SetCurrent(SUBUNIT_SERVICE, reserves.GetLosses().GetCurrent(SUBUNIT_SERVICE) + men);
		if (CCountry* country = subUnit->GetCountry().GetCountry())
			country->AddTricklebackManpower(men);
	}
}

void CCombatSide::ReleaseUnits()
{
	for (CUnit* unit : m_Units)
	{
		// Only links to this very combat are cut: a unit of an assault keeps its link to the siege
		// that goes on.
		if (unit->GetCombat() == m_Combat)
			unit->ClearCombat();
		if (unit->GetSiege() == m_Combat)
			unit->ClearSiege();
	}
	m_Units.ListClear();
}
