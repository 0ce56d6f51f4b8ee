/*
 * Plays sea battles round by round against set-up fleets and checks commander, position, phase
 * change and fire. Each test builds a combat the same way: location, sides, then fleets, and
 * closes it at the end. The synchronised random stream is shared by everything, so tests that
 * expect exact draws reseed it just before the part that counts. Raw fixed-point values are
 * thousandths: 945 stands for 0.945.
 */
#include "CombatTrace.h"
#include "CombatWorld.h"

#include "core/SynchedRandom.h"
#include "military/NavalCombat.h"
#include "military/NavalCombatSide.h"
#include "military/SubUnit.h"
#include "script/Keywords.h"

namespace
{
// Adds naval units, squadrons and combat defines to the combat world, and builds the fleets and
// trace lines that the tests share.
class NavalCombatTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		// Types are read before the brigades, whose squadrons refer to them by name.
		CSubUnitDatabase::GetInstance()->ReadFile(*ReaderOver(kNavalUnits, "units/naval.txt"));
		CBrigadeDatabase::GetInstance()->ReadFile(*ReaderOver(kNavalBrigades, "brigades/FRA.txt"));
		// The golden trace is played under these values, so changing one can shift the trace; 200
		// raw is 0.200.
		NMilitary::NAVAL_COMBAT_DICE_FACTOR = CFixedPoint::FromRaw(200);
		NMilitary::FRIGATE_EVADE_DAMAGE_CHANCE = 20;
		NMilitary::LOW_MORALE_SQUADRON_EVADE_CHANCE = 30;
		NMilitary::LOW_MORALE_FRIGATE_EVADE_BONUS = 20;
	}

	// The tests calculate with these figures: speeds 5 and 8 and frontages 1 and 0.5 give the
	// expected positions, and the frigate's initiative of 1 against the liner's unset one delays
	// its fire by a round.
	static constexpr const char* kNavalUnits =
		"naval_liner = { type = big_ship attack_bombard = 2 attack_combat = 4 defense_bombard = 2 defense_combat = 2 "
		"morale = 1 speed = 5 frontage = 1 }\n"
		"naval_frigate = { type = light_ship attack_bombard = 1 attack_combat = 2 defense_bombard = 1 defense_combat = 1 "
		"initiative_combat = 1 morale = 1.2 speed = 8 frontage = 0.5 }\n"
		"naval_transport = { type = transport transport = yes defense_combat = 0.5 morale = 0.5 speed = 4 frontage = 0.5 }\n";
	// The counts set a squadron's frontage: 4 liners take 4 x 1 = 4, 3 frigates 3 x 0.5 = 1.5.
	static constexpr const char* kNavalBrigades = "FRA = {\n"
												  "\tsquadron = { name = line_squadron type = naval_liner count = 4 }\n"
												  "\tsquadron = { name = frigate_squadron type = naval_frigate count = 3 }\n"
												  "\tsquadron = { name = transport_squadron type = naval_transport count = 2 }\n"
												  "}\n";

	// Raises a fleet whose admiral is given as script text; a null admiral leaves it without a
	// leader.
	CNavy* Fleet(int country, const std::vector<const char*>& squadrons, const char* admiral)
	{
		CNavy* navy = RaiseNavy(country, squadrons);
		if (admiral != nullptr)
		{
			CLeader* leader = NewAdmiral(admiral);
			leader->SetCountry(Tag(country));
			navy->SetFlankLeader(CUnit::SLOT_COMMANDER, leader);
		}
		// Every ship starts at morale 2, whatever its type says, so fleets begin a fight on equal
		// terms.
		for (CSubUnit* ship : navy->GetSubUnits())
			ship->SetMorale(CFixedPoint(2));
		return navy;
	}

	// Two fleets of the same make-up each time, each under an admiral.
	std::unique_ptr<CNavalCombat> SetUpBattle()
	{
		CNavy* attacker = Fleet(FRA, {"line_squadron", "line_squadron", "frigate_squadron", "transport_squadron"},
			"maneuver = 3 offensive = 2 defensive = 1");
		CNavy* defender = Fleet(VAL, {"line_squadron", "line_squadron", "frigate_squadron"}, "maneuver = 1 offensive = 1 defensive = 3");
		// Seeded only after the fleets are raised, and wound back to draw 0, so that each call
		// starts the battle on the same draws whatever was drawn before.
		SetSynchedRandomSeed(133);
		SetSynchedRandomDrawCount(0);
		RestoreSynchedRandom();
		auto battle = std::make_unique<CNavalCombat>();
		battle->SetLocation(Province(SEA));
		battle->CreateSides();
		battle->AddAttackingUnit(attacker);
		battle->AddDefendingUnit(defender);
		return battle;
	}

	// One side's part of a trace line. The loss is the running total less `before`: a total of 250
	// after 200 prints 50. Positions and morale are printed raw so that rounding hides no
	// difference, and a target of -1 is a ship with none. The golden file depends on this exact
	// format.
	static std::string SideLine(const CCombatSide& side, int before)
	{
		const CCombatFlank& centre = side.GetFlank(0);
		std::string line = "loss " + std::to_string(centre.GetLosses().GetTotal() - before) + " ships " +
			std::to_string(side.GetWholeStrength()) + " morale " + std::to_string(side.GetMorale().GetRaw()) + " dice " +
			std::to_string(side.GetDice()) + " pos " + std::to_string(side.GetPosition().GetRaw()) + " | " +
			std::to_string(centre.GetPhase()) + " r" + std::to_string(centre.GetRound()) + " >";
		for (const CFlankEntry& entry : centre.GetEntries())
			line += " " + std::to_string(entry.target);
		return line;
	}
};
}

TEST_F(NavalCombatTest, ASeededBattlePlaysToItsGoldenEndAndASaveMidFightChangesNothing)
{
	std::string played;
	std::unique_ptr<CNavalCombat> battle = SetUpBattle();
	PlayTrace(*battle, played, 1000, SideLine);
	battle->Close();
	ExpectGoldenTrace(played, "naval_battle_trace.txt");

	// The same battle saved after round 5, read into a new combat and played on keeps its positions and its trace.
	std::string resumed;
	std::unique_ptr<CNavalCombat> first = SetUpBattle();
	// The fight must still be running after 5 rounds, or the save would not be mid-fight.
	ASSERT_FALSE(PlayTrace(*first, resumed, 5, SideLine));
	// Copied now, because the combat itself is given away to be saved.
	const CFixedPoint positions[] = {first->GetAttacker()->GetPosition(), first->GetDefender()->GetPosition()};
	std::unique_ptr<CCombat> loaded = SaveAndReadBack(std::move(first));
	ASSERT_NE(dynamic_cast<CNavalCombat*>(loaded.get()), nullptr);
	EXPECT_EQ(loaded->GetAttacker()->GetPosition(), positions[0]);
	EXPECT_EQ(loaded->GetDefender()->GetPosition(), positions[1]);
	// Appends to the five rounds already in `resumed`, with no reseeding: the draws must go on
	// from where the save left them for the whole trace to match.
	PlayTrace(*loaded, resumed, 1000, SideLine);
	loaded->Close();
	EXPECT_EQ(resumed, played);
}

TEST_F(NavalCombatTest, TheAdmiralOfTheLineCommandsAndHisManeuverBoundsThePosition)
{
	auto battle = std::make_unique<CNavalCombat>();
	battle->SetLocation(Province(SEA));
	battle->CreateSides();
	auto& side = static_cast<CNavalCombatSide&>(*battle->GetAttacker());
	// Without a fleet the commander is still an object that can be asked, but not a real leader.
	EXPECT_FALSE(side.GetNavalCommander()->IsReal()) << "no fleet, no admiral";
	EXPECT_EQ(side.GetMaxPosition().GetRaw(), 1000) << "(100 - 0) x 0.010";

	// The frigates' admiral has maneuver 5 and the liners' 0, so the later handover can only come
	// from the big ships, not from skill.
	CNavy* frigates = Fleet(FRA, {"frigate_squadron"}, "maneuver = 5");
	battle->AddAttackingUnit(frigates);
	CLeader* frigateAdmiral = frigates->GetLeader();
	EXPECT_EQ(side.GetNavalCommander(), frigateAdmiral) << "the first admiral when none commands yet";
	CNavy* line = Fleet(FRA, {"line_squadron"}, "maneuver = 0");
	battle->AddAttackingUnit(line);
	EXPECT_EQ(side.GetNavalCommander(), line->GetLeader()) << "an admiral with big ships takes over";
	// Frontage 3 frigates x 0.5 + 4 liners x 1 = 5.5: (100 - 5.5) x 0.010 beats 0.010 + 0.010 x 0.
	EXPECT_EQ(side.GetMaxPosition().GetRaw(), 945);

	// The first position: (0.100 + 0.020 x the mean speed (8 + 5) / 2) x (fraction + 0.330).
	SetSynchedRandomSeed(7);
	ReseedSynchedRandom();
	// Peeks at the draw that InitPosition will use; the same seed is then set again so that it
	// gets that very draw.
	const CFixedPoint fraction = GetSynchedRandomFixed();
	SetSynchedRandomSeed(7);
	ReseedSynchedRandom();
	side.InitPosition();
	// 0.100 + 0.020 x 6.5 = 0.230. A fraction of 0.5 would give 0.230 x 0.830, about 0.191, well
	// under the cap of 0.945.
	EXPECT_EQ(side.GetPosition(), std::min(CFixedPoint::FromRaw(230) * (fraction + CFixedPoint::FromRaw(330)), side.GetMaxPosition()));
	battle->Close();
}

TEST_F(NavalCombatTest, TheSideInBetterPositionWeighsThriceInTheChangeToCloseCombat)
{
	// The liners gain more from close combat than the frigates: only the attacker wants the change.
	auto battle = std::make_unique<CNavalCombat>();
	battle->SetLocation(Province(SEA));
	battle->CreateSides();
	battle->AddAttackingUnit(Fleet(FRA, {"line_squadron"}, nullptr));
	battle->AddDefendingUnit(Fleet(VAL, {"frigate_squadron"}, nullptr));
	CCombatFlank& attacker = battle->GetAttacker()->GetFlank(0);
	CCombatFlank& defender = battle->GetDefender()->GetFlank(0);
	// Counts how many of 4000 rolls change the phase at the given positions.
	auto changes = [&](int positionA, int positionB) {
		battle->GetAttacker()->SetPosition(CFixedPoint::FromRaw(positionA));
		battle->GetDefender()->SetPosition(CFixedPoint::FromRaw(positionB));
		int count = 0;
		for (int i = 0; i < 4000; ++i)
			count += RollNavalPhaseChange(attacker, defender, CCombatFlank::PHASE_BOMBARD, CCombatFlank::PHASE_COMBAT) ? 1 : 0;
		return count;
	};
	const int equal = changes(500, 500);
	// The attacker's weight over the sum of all: 1 / (1 + 1 + 2) of 4000 is 1000, then 3 / 6 is
	// 2000 and 1 / 6 is 667. The spread of such a count is about 32 at most, so 150 leaves ample
	// room for chance.
	EXPECT_NEAR(equal, 1000, 150) << "weights 1 : 1 and 2 for no change";
	const int ahead = changes(600, 500);
	EXPECT_NEAR(ahead, 2000, 150) << "weights 3 : 1 and 2";
	const int behind = changes(400, 500);
	EXPECT_NEAR(behind, 667, 150) << "weights 1 : 3 and 2";
	battle->Close();
}

TEST_F(NavalCombatTest, AFleetOutOfPositionHoldsItsFireUntilItHasClimbedBack)
{
	auto battle = std::make_unique<CNavalCombat>();
	battle->SetLocation(Province(SEA));
	battle->CreateSides();
	battle->AddAttackingUnit(Fleet(FRA, {"line_squadron"}, nullptr));
	battle->AddDefendingUnit(Fleet(VAL, {"line_squadron"}, nullptr));
	CCombatSide& attacker = *battle->GetAttacker();
	CCombatSide& defender = *battle->GetDefender();
	// Low enough to stay below 0 throughout: 40 rounds x 0.020 lift it by 0.800, from -1.000 to
	// -0.200.
	attacker.SetPosition(CFixedPoint(-1));
	defender.GetFlank(0).SetPhase(CCombatFlank::PHASE_COMBAT);
	attacker.GetFlank(0).SetPhase(CCombatFlank::PHASE_COMBAT);
	// A lone ship without an admiral, its position below 0: it neither keeps nor finds a target.
	for (int round = 0; round < 40; ++round)
	{
		// Only the attacker acts, so damage on the defender could come from nowhere else.
		defender.StartRound();
		attacker.DoSideRound(defender, *battle);
		EXPECT_EQ(attacker.GetFlank(0).GetEntries().front().target, -1) << round;
		EXPECT_EQ(defender.GetFlank(0).GetEntries().front().damage, CFixedPoint()) << round;
	}
	EXPECT_EQ(attacker.GetPosition().GetRaw(), -200) << "0.020 a round";
	battle->Close();
}

TEST_F(NavalCombatTest, AShipWaitsForTheRoundOfItsInitiativeBeforeItFires)
{
	auto battle = std::make_unique<CNavalCombat>();
	battle->SetLocation(Province(SEA));
	battle->CreateSides();
	battle->AddAttackingUnit(Fleet(FRA, {"frigate_squadron"}, "maneuver = 9"));
	battle->AddDefendingUnit(Fleet(VAL, {"line_squadron"}, nullptr));
	CCombatSide& attacker = *battle->GetAttacker();
	CCombatSide& defender = *battle->GetDefender();
	attacker.GetFlank(0).SetPhase(CCombatFlank::PHASE_COMBAT);
	// Well in position: every ship sees the enemy and finds a target at once.
	attacker.SetPosition(CFixedPoint(1));
	defender.StartRound();
	attacker.DoSideRound(defender, *battle);
	EXPECT_EQ(defender.GetFlank(0).GetEntries().front().damage, CFixedPoint()) << "initiative 1 above round 0";
	// Even in good position the waiting ship takes no target in round 0.
	EXPECT_EQ(attacker.GetFlank(0).GetEntries().front().target, -1);
	defender.StartRound();
	attacker.DoSideRound(defender, *battle);
	EXPECT_GT(defender.GetFlank(0).GetEntries().front().damage, CFixedPoint()) << "round 1 reaches it";
	// Targets are indices into the enemy's entries, so 0 is the first ship, the one whose damage
	// is checked above.
	EXPECT_EQ(attacker.GetFlank(0).GetEntries().front().target, 0);
	battle->Close();
}
