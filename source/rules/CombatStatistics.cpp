/*
 * Fights series of test battles between two brigade templates and logs the wins beside the
 * strength estimates. RunCombatStatistics has BuildTestArmy make a fresh pair of armies for each
 * battle, takes the estimates from the first pair of a pairing, and passes each pair to
 * FightTestBattle, which fights it out and removes both armies. g_Running is raised around the
 * pairings so that other code can tell these battles from real ones. Values are fixed-point
 * numbers with 1000 raw units to the whole.
 */
#include "rules/CombatStatistics.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitDefinition.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// 400 raw is 0.4.
constexpr CFixedPoint ATTACK_WEIGHT = CFixedPoint::FromRaw(400);
constexpr CFixedPoint MORALE_CAP = CFixedPoint(2);
constexpr int INITIATIVE_BASE = 10;
constexpr int NUM_PHASES = 3;
constexpr int MAX_DEFENDERS = 9;
// The attacker fields up to this many regiments fewer than the defender.
constexpr int MAX_SHORTFALL = 4;
// The test ground: a land province of the sample world.
constexpr int TEST_PROVINCE = 307;
constexpr int MAX_ROUNDS = 100000;

bool g_Running = false;
int g_BattlesPerPairing = COMBAT_STATISTICS_BATTLES;

CFixedPoint CountryValue(const CSubUnit& subUnit, int key)
{
	// A regiment type without such a modifier key counts as having no bonus.
	return key != NO_MODIFIER_KEY ? CSubUnit::GetCountryModifier(subUnit.GetCountry(), key) : CFixedPoint();
}

CFixedPoint Prowess(const CLeader& leader, bool attacking)
{
	return CFixedPoint(attacking ? leader.GetOffensive() : leader.GetDefensive()) * NMilitary::BATTLEPROWESS_LEADERCOEFF;
}

// A side is beaten with no strength left in its front flanks, or with its army gone or emptied.
bool IsBeaten(const CCombatSide& side, const CIdPair& army)
{
	// The army is looked up by id because it may have been removed during the battle. A missing
	// object gives null, and the cast passes null through.
	const CUnit* unit = dynamic_cast<const CUnit*>(FindObjectById(army));
	return side.HasNoFrontStrength() || unit == nullptr || unit->GetTotalStrengthInt() == 0;
}

void RemoveArmy(const CIdPair& army)
{
	if (auto* unit = dynamic_cast<CUnit*>(FindObjectById(army)))
		CGameState::GetInstance()->RemoveUnit(unit);
}

// One test battle to its end; whether the attacker and the defender were beaten.
void FightTestBattle(CProvince* province, CArmy* attacker, CArmy* defender, bool& attackerBeaten, bool& defenderBeaten)
{
	// Taken before the fighting, because the army pointers may no longer be valid after the
	// rounds.
	const CIdPair attackerId = attacker->GetPair();
	const CIdPair defenderId = defender->GetPair();
	auto battle = std::make_unique<CLandCombat>();
	battle->SetLocation(province);
	battle->CreateSides();
	battle->AddAttackingUnit(attacker);
	battle->AddDefendingUnit(defender);
	// At least 1, so the remainder below never divides by zero. The flag passed to DoRound is true
	// on the last round of each hour: at 4 rounds an hour, on passes 3, 7, 11 and so on.
	const int perHour = std::max(1, NMilitary::BATTLE_ROUNDSPERHOUR);
	// A battle in which neither side can hurt the other is given up.
	for (int pass = 0; pass < MAX_ROUNDS && !battle->DoRound(pass % perHour == perHour - 1, 0); ++pass)
	{
	}
	// Both results are read before Close and the removals, while the sides and armies can still be
	// asked. Both sides may come out beaten, or neither if the round limit ended the battle.
	attackerBeaten = IsBeaten(*battle->GetAttacker(), attackerId);
	defenderBeaten = IsBeaten(*battle->GetDefender(), defenderId);
	battle->Close();
	RemoveArmy(attackerId);
	RemoveArmy(defenderId);
}
}

CFixedPoint EstimateSubUnitStrength(const CSubUnit& subUnit)
{
	const int type = subUnit.GetType();
	// Initiative counts in whole points, so the fraction is dropped: a bonus of 1.500 (raw 1500)
	// adds 1.
	const int initiativeBonus = CountryValue(subUnit, GetInitiativeModifierKey(type)).GetRaw() / 1000;
	const CFixedPoint attackFactor = FIXED_1 + CountryValue(subUnit, GetAttackModifierKey(type));
	const CFixedPoint defenseFactor = FIXED_1 + CountryValue(subUnit, GetDefenseModifierKey(type));
	const CSubUnitDefinition& definition = subUnit.GetDefinition();
	CFixedPoint attack;
	CFixedPoint defense;
	for (int phase = 0; phase < NUM_PHASES; ++phase)
	{
		int initiative = definition.GetInitiative(phase) + initiativeBonus;
		// The floor at 0 keeps a negative bonus from raising the weight below above 10.
		if (initiative <= 0)
			initiative = 0;
		// A lower initiative weighs more. Attack 2.000 at initiative 3 adds 0.4 * 2 * 7 = 5.600;
		// at initiative 10 it adds nothing.
		attack += (ATTACK_WEIGHT * definition.GetAttack(phase)) * CFixedPoint(INITIATIVE_BASE - initiative);
		defense += definition.GetDefense(phase);
	}
	const CFixedPoint attackPart = attackFactor * attack;
	const CFixedPoint defensePart = ((subUnit.GetExperienceFactor() * defenseFactor) * defense) * definition.GetMorale();
	// The last factor is 0.001, which brings a product of 5000.000 down to 5.000. It is applied at
	// the end because fixed-point products keep only three decimals, and scaling earlier would
	// lose digits.
	return ((subUnit.GetStrength() * (attackPart + defensePart)) * std::min(subUnit.GetMorale(), MORALE_CAP)) * CFixedPoint::FromRaw(1);
}

CFixedPoint EstimateArmyStrength(const CUnit& army, const CProvince*, bool attacking)
{
	const CFixedPoint commander = FIXED_1 + Prowess(*army.GetLeader(), attacking);
	CFixedPoint flanks;
	// Flanks 0 to 2 are centre, left and right; the reserves have no part in the mean.
	for (int flank = 0; flank < 3; ++flank)
		flanks += (FIXED_1 + Prowess(*army.GetFlankLeader(flank), attacking)) * commander;
	// Divides the sum by 3.000 to get the mean: raw 3300 * 1000 / 3000 gives 1100, a factor of
	// 1.100. The product is taken in 64 bits because a raw sum above 2,147,483 would overflow 32.
	const CFixedPoint leaderFactor = CFixedPoint::FromRaw(static_cast<std::int32_t>(static_cast<std::int64_t>(flanks.GetRaw()) * 1000 / 3000));
	CFixedPoint total;
	for (const CSubUnit* subUnit : army.GetSubUnits())
		total += EstimateSubUnitStrength(*subUnit);
	return total * leaderFactor;
}

// The army is entered in the game state under new unit ids rather than kept apart, so whoever asks
// for one also has to have it removed, as FightTestBattle does through RemoveUnit.
CArmy* BuildTestArmy(const CCountryTag& tag, CProvince* province, int count, const CBrigade* brigade)
{
	CGameState* state = CGameState::GetInstance();
	auto* army = new CArmy();
	army->Create(state->NewUnitId());
	if (CCountry* country = tag.GetCountry())
		country->AddUnit(army);
	army->SetLocation(province, false);
	army->SetCountry(tag);
	std::vector<CSubUnit*> subUnits;
	for (int i = 0; i < count; ++i)
	{
		auto* subUnit = new CSubUnit();
		subUnit->Create(state->NewUnitId());
		subUnit->SetCountry(tag);
		subUnit->SetTemplate(brigade);
		subUnits.push_back(subUnit);
	}
	army->AddSubUnits(subUnits);
	return army;
}

bool IsCombatStatisticsRunning()
{
	return g_Running;
}

void SetCombatStatisticsBattles(int battles)
{
	// Zero and negative counts become 1, so each pairing has a first battle to take its estimates
	// from.
	g_BattlesPerPairing = std::max(battles, 1);
}

int GetCombatStatisticsBattles()
{
	return g_BattlesPerPairing;
}

bool RunCombatStatistics()
{
	CGameState* state = CGameState::GetInstance();
	CIdlerServices* idler = state->GetIdler();
	// Without idler services the game counts as single-player and the run goes ahead.
	if (idler != nullptr && idler->IsMultiplayer())
	{
		CLog("combatstatistic", __LINE__, LOG_AI) << "The combat statistics run is not available in a multiplayer game" << std::endl;
		return false;
	}
	CProvince* province = state->FindProvince(TEST_PROVINCE);
	if (province == nullptr)
	{
		CLog("combatstatistic", __LINE__, LOG_VANTOR_ERROR) << "The combat statistics run needs province " << TEST_PROVINCE << std::endl;
		return false;
	}
	const CountryDatabase* countries = CountryDatabase::GetInstance();
	const CCountryTag attackerTag = countries->FindTag("FRA");
	const CCountryTag defenderTag = countries->FindTag("GBR");
	const CBrigadeDatabase* brigades = CBrigadeDatabase::GetInstance();
	const CBrigade* attackerBrigade = brigades->GetBrigade("FRA_Line_Infantry_Brigade_1805");
	const CBrigade* defenderBrigade = brigades->GetBrigade("GBR_Rifles_Brigade_1805");

	// The run holds the main thread for a while: the game log says when it starts and ends.
	CLog("combatstatistic", __LINE__, LOG_GAME) << "Combat statistics run started: " << g_BattlesPerPairing
												<< " battles a pairing in province " << TEST_PROVINCE
												<< ", results in the AI log (logs/ai.log with -debug)" << std::endl;
	// A steady clock, so a change of the system time during the run cannot distort the duration.
	const auto start = std::chrono::steady_clock::now();
	// Message pop-ups go off with the run and stay off, as the console's "debug assert" leaves them.
	CMessageHandler::SetMessagePopupsEnabled(false);
	// Raised only after the checks that return early, so a refused run never leaves it set.
	g_Running = true;
	int pairings = 0;
	for (int d = 1; d <= MAX_DEFENDERS; ++d)
	{
		// Nine defenders meet 5 to 9 attackers, while three meet 1 to 3, because the lower end
		// never drops below 1. Over all defender counts that makes 35 pairings, or 3500 battles at
		// 100 each.
		for (int a = std::max(d - MAX_SHORTFALL, 1); a <= d; ++a)
		{
			int attackerWins = 0;
			int defenderWins = 0;
			CFixedPoint attackerEstimate;
			CFixedPoint defenderEstimate;
			for (int battle = 0; battle < g_BattlesPerPairing; ++battle)
			{
				CArmy* attacker = BuildTestArmy(attackerTag, province, a, attackerBrigade);
				CArmy* defender = BuildTestArmy(defenderTag, province, d, defenderBrigade);
				// Estimated before the fight, while the armies are at full strength. Later pairs
				// are built from the same templates and counts, so the first stands for all.
				if (battle == 0)
				{
					attackerEstimate = EstimateArmyStrength(*attacker, province, true);
					defenderEstimate = EstimateArmyStrength(*defender, province, false);
				}
				bool attackerBeaten = false;
				bool defenderBeaten = false;
				FightTestBattle(province, attacker, defender, attackerBeaten, defenderBeaten);
				// A win is the other side being beaten, so a battle may count for both or for
				// neither, and the two totals need not add up to the number of battles.
				attackerWins += defenderBeaten ? 1 : 0;
				defenderWins += attackerBeaten ? 1 : 0;
			}
			CLog("combatstatistic", __LINE__, LOG_AI) << attackerWins << " - " << defenderWins << " a:" << a << " d:" << d << ", "
													  << static_cast<float>(attackerEstimate.GetRaw()) / 1000.0f << " vs "
													  << static_cast<float>(defenderEstimate.GetRaw()) / 1000.0f << std::endl;
			++pairings;
		}
	}
	// Lowered once the last battle is over, so that later battles are treated as real ones again.
	g_Running = false;
	const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
	CLog("combatstatistic", __LINE__, LOG_GAME) << "Combat statistics run finished: " << pairings << " pairings in "
												<< static_cast<int>(seconds.count()) << " seconds" << std::endl;
	return true;
}
