/*
 * Checks the strength estimates for regiments and armies, the odds of an assault, and the refusal
 * to run the statistics in a multiplayer game. The fixture adds three made-up foot units and a
 * brigade of each to the movement world, with numbers simple enough to work out by hand. Regiment
 * estimates feed the army estimates, which in turn feed the siege odds. Results are compared as
 * raw thousandths, so 5200 stands for 5.200.
 */
#include "../military/MovementWorld.h"

#include "core/LogChannels.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "rules/CombatStatistics.h"
#include "script/Keywords.h"

namespace
{
class CombatStatisticsTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		// The brigades refer to these units by type, so the units are read before them.
		CSubUnitDatabase::GetInstance()->ReadFile(*ReaderOver(kEstimateUnits, "units/estimate.txt"));
		CBrigadeDatabase::GetInstance()->ReadFile(*ReaderOver(kEstimateBrigades, "brigades/FRA.txt"));
	}

	// Attack 1 and defence 2 in combat only, morale factor 1: 0.400 x 1 x (10 - initiative) + 2 per man.
	static constexpr const char* kEstimateUnits =
		"early_foot = { type = infantry attack_combat = 1 defense_bombard = 0 defense_combat = 2 defense_pursuit = 0 initiative_combat = 2 morale = 1 }\n"
		"late_foot = { type = infantry attack_combat = 1 defense_bombard = 0 defense_combat = 2 defense_pursuit = 0 initiative_combat = 12 morale = 1 }\n"
		"eager_foot = { type = infantry attack_combat = 1 defense_bombard = 0 defense_combat = 2 defense_pursuit = 0 initiative_combat = -3 morale = 1 }\n";
	// With 1000 men and the final factor 0.001, a brigade's estimate equals its strength per man.
	static constexpr const char* kEstimateBrigades = "FRA = {\n"
													 "\tbrigade = { name = early type = early_foot count = 1000 }\n"
													 "\tbrigade = { name = late type = late_foot count = 1000 }\n"
													 "\tbrigade = { name = eager type = eager_foot count = 1000 }\n"
													 "}\n";
};
}

TEST_F(CombatStatisticsTest, ARegimentIsEstimatedByItsInitiativeMoraleAndExperience)
{
	// For "early" the attack is 0.400 x (10 - 2) = 3.200. With experience 50 the defence goes from
	// 2.000 to 3.000, and 3.200 + 3.000 gives 6200.
	struct
	{
		const char* brigade;
		int morale;
		int experience;
		int estimate;
	} cases[] = {
		{"early", 1, 0, 5200},  // 1000 x (3.200 + 2.000) x 1 x 0.001
		{"early", 3, 0, 10400}, // morale counts up to 2.000
		{"early", 0, 0, 0},
		{"late", 1, 0, 1200},   // initiative 12: 10 - 12 = -2 lowers the attack to -0.800
		{"eager", 1, 0, 6000},  // initiative -3 counts as 0: the full weight 10
		{"early", 1, 50, 6200}, // experience 50 hardens the defence by half
	};
	for (const auto& c : cases)
	{
		CSubUnit* regiment = NewSubUnit(c.brigade);
		regiment->SetMorale(CFixedPoint(c.morale));
		regiment->SetExperience(CFixedPoint(c.experience));
		EXPECT_EQ(EstimateSubUnitStrength(*regiment).GetRaw(), c.estimate) << c.brigade << " morale " << c.morale;
		// The regiment belongs to no army, so the test frees it itself.
		delete regiment;
	}
}

TEST_F(CombatStatisticsTest, AnArmyIsItsRegimentsTimesItsLeadersFactor)
{
	CArmy* empty = RaiseArmy(FRA, 2, {});
	empty->SetFlankLeader(CUnit::SLOT_COMMANDER, NewGeneral("offensive = 4"));
	EXPECT_EQ(EstimateArmyStrength(*empty, Province(2), true).GetRaw(), 0) << "no regiments, whatever the leaders";

	CArmy* army = RaiseArmy(FRA, 2, {"early", "early"});
	// At morale 1 each regiment is worth 5.200, which gives the two together 10.400.
	for (CSubUnit* regiment : army->GetSubUnits())
		regiment->SetMorale(CFixedPoint(1));
	EXPECT_EQ(EstimateArmyStrength(*army, Province(2), true).GetRaw(), 10400) << "no leaders: factor 1.000";

	// Prowess = skill x 0.500: the commander's offensive 2 doubles every flank; the centre's own 2 adds to it.
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, NewGeneral("offensive = 2 defensive = 0"));
	// Offensive 2 x 0.500 is a prowess of 1.000, which raises the factor from 1.000 to 2.000. On
	// the defence the skill is 0 and the factor stays at 1.000.
	EXPECT_EQ(EstimateArmyStrength(*army, Province(2), true).GetRaw(), 20800);
	EXPECT_EQ(EstimateArmyStrength(*army, Province(2), false).GetRaw(), 10400) << "defending counts the defensive skill";
	army->SetFlankLeader(0, NewGeneral("offensive = 2"));
	// Flanks (2 x 2 + 1 x 2 + 1 x 2) / 3 = 2.666.
	EXPECT_EQ(EstimateArmyStrength(*army, Province(2), true).GetRaw(), 27726);
}

TEST_F(CombatStatisticsTest, TheStatisticsRunRefusesInAMultiplayerGame)
{
	m_Idler.multiplayer = true;
	// Counted beforehand to show that the refusal comes before any army is raised.
	const size_t armies = Country(FRA)->GetUnits().GetCount();
	EXPECT_FALSE(RunCombatStatistics());
	EXPECT_FALSE(IsCombatStatisticsRunning());
	EXPECT_EQ(Country(FRA)->GetUnits().GetCount(), armies);
	const std::vector<std::string> lines = m_Log.On(LOG_AI);
	// Calling back() on an empty list would be undefined, so the test stops here if nothing was
	// logged.
	ASSERT_FALSE(lines.empty());
	EXPECT_NE(lines.back().find("multiplayer"), std::string::npos);
}

TEST_F(CombatStatisticsTest, AssaultOddsWeighTheBesiegersAgainstTheArmiesHidingInTheFortress)
{
	NAI::ASSAULT_STRENGTH_MULTIPLIER = CFixedPoint(3);
	std::unique_ptr<CCombat> siege = CCombat::CreateForLoading(KEYWORD_SIEGE_COMBAT);
	siege->SetLocation(Province(4));
	CArmy* besiegers = RaiseArmy(FRA, 4, {"early", "early"});
	for (CSubUnit* regiment : besiegers->GetSubUnits())
		regiment->SetMorale(CFixedPoint(1));
	siege->AddAttackingUnit(besiegers);
	// With no defenders there is nothing to divide by, and raw -1 stands for that case.
	EXPECT_EQ(siege->GetAssaultOdds().GetRaw(), -1) << "nothing defends";

	// Only the attackers are added to the siege by hand; the defenders are found by their province
	// and their hidden flag. 10.400 / 15.600 is cut to 0.666.
	CArmy* hidden = RaiseArmy(VAL, 4, {"early"});
	hidden->GetSubUnits().front()->SetMorale(CFixedPoint(1));
	hidden->SetHidden(true);
	RaiseArmy(VAL, 4, {"early", "early"});
	// 10.400 against 5.200 x 3: the army hiding in the fortress defends the walls, the one outside does not.
	EXPECT_EQ(siege->GetAssaultOdds().GetRaw(), 666);
	siege->Close();
}
