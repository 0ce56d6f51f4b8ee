// Conditions about armies, battles and sieges asked while a real battle and a real siege run: the fights are
// started by the combat manager and played by its hourly rounds.
#include "../military/CombatWorld.h"
#include "TriggerTestSupport.h"

#include "military/CombatFlank.h"
#include "military/CombatManager.h"

namespace
{
class BattleTriggerTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		NMilitary::BATTLE_ROUNDSPERHOUR = 3;
		// VAL's general leads fusiliers against French fusiliers, dragoons and guns in FRA's province 2.
		m_Attacker = ArmyWith(VAL, 2, {{"fusiliers", 0}});
		CLeader* general = NewGeneral("maneuver = 3 offensive = 2 defensive = 1");
		general->SetCountry(Tag(VAL));
		m_Attacker->SetFlankLeader(0, general);
		m_Defender = ArmyWith(FRA, 2, {{"fusiliers", 0}, {"dragoons", 1}, {"guns", 0}});
		Manager().CheckUnit(*m_Attacker, Province(2));
		// A French army alone before VAL's garrisoned fortress in province 4 besieges it.
		m_GarrisonSize = NMilitary::GARRISON_SIZE;
		NMilitary::GARRISON_SIZE = CFixedPoint(1000);
		Fortify(4);
		Province(4)->FillGarrison();
		Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
		m_Besieger = RaiseArmy(FRA, 4, {"fusiliers", "guns"});
		Manager().CheckUnit(*m_Besieger, Province(4));
	}

	void TearDown() override
	{
		Manager().Clear();
		NMilitary::GARRISON_SIZE = m_GarrisonSize;
		CCombatWorld::TearDown();
	}

	static CCombatManager& Manager() { return CGameState::GetInstance()->GetCombatManager(); }

	static CScriptScope At(int country, int province)
	{
		CScriptScope scope;
		Place(scope, country, province);
		return scope;
	}

	static CScriptScope OnFlank(CCombatFlank& flank)
	{
		CScriptScope scope;
		scope.BindToFlank(&flank);
		return scope;
	}

	static bool Holds(const std::string& condition, CScriptScope scope) { return ReadCondition(condition)->Evaluate(scope); }

	CArmy* m_Attacker = nullptr;
	CArmy* m_Defender = nullptr;
	CArmy* m_Besieger = nullptr;
	CFixedPoint m_GarrisonSize;
};
}

TEST_F(BattleTriggerTest, ProvinceAndCountryConditionsSeeTheRunningBattleAndSiege)
{
	ASSERT_NE(Province(2)->GetBattle(), nullptr);
	ASSERT_NE(Province(4)->GetSiege(), nullptr);
	// Before a shot: two regiments of guns among FRA's five, of a thousand men each.
	EXPECT_TRUE(Holds("num_of_artillery_fraction = 0.4", At(FRA, 0)));
	EXPECT_FALSE(Holds("num_of_artillery_fraction = 0.401", At(FRA, 0)));
	EXPECT_FALSE(Holds("num_of_artillery_fraction = 0.001", At(VAL, 0)));
	Manager().HourlyUpdate(m_Idler, 9);
	ASSERT_NE(Province(2)->GetBattle(), nullptr);
	const struct
	{
		const char* condition;
		int country;
		int province;
		bool holds;
	} cases[] = {
		// The owner's army fights at home; a siege is no battle.
		{"unit_in_battle = yes", FRA, 2, true},
		{"unit_in_battle = yes", VAL, 4, false},
		{"has_siege = yes", 0, 4, true},
		{"has_siege = no", 0, 2, true},
		{"unit_in_siege = yes", 0, 4, true},
		{"unit_in_siege = yes", 0, 2, false},
		{"units_in_province = 2", 0, 2, true},
		{"units_in_province = 3", 0, 2, false},
		// Dragoons and guns count as land regiments.
		{"infantry_in_province = 4", 0, 2, true},
		{"infantry_in_province = 5", 0, 2, false},
		{"unit_has_leader = yes", 0, 2, true},
		{"unit_has_leader = yes", 0, 4, false},
		{"garrison = 1000", 0, 4, true},
		{"garrison = 1000.001", 0, 4, false},
		// Regiments in battle and in the siege are the country's army.
		{"army = 5", FRA, 0, true},
		{"army = 6", FRA, 0, false},
		{"army = 1", VAL, 0, true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Holds(c.condition, At(c.country, c.province)), c.holds) << c.condition << " in " << c.province;

	int hours = 0;
	while (Province(2)->GetBattle() != nullptr && ++hours < 100)
		Manager().HourlyUpdate(m_Idler, 9);
	EXPECT_FALSE(Holds("unit_in_battle = yes", At(FRA, 2))) << "the battle is over";
	EXPECT_TRUE(Holds("has_siege = yes", At(0, 4)));
}

TEST_F(BattleTriggerTest, FlankConditionsReadTheFlankTheyAreAskedAbout)
{
	CCombat* battle = Province(2)->GetBattle();
	ASSERT_NE(battle, nullptr);
	Manager().HourlyUpdate(m_Idler, 9);
	ASSERT_EQ(battle->GetRound(), 3);
	// After three rounds both centres fight their first round of combat; VAL's general leads its centre, and
	// the French dragoons on the left fire on VAL's centre, which fires on the French centre.
	CCombatFlank& attackerCentre = battle->GetAttacker()->GetFlank(0);
	CCombatFlank& defenderCentre = battle->GetDefender()->GetFlank(0);
	CCombatFlank& defenderLeft = battle->GetDefender()->GetFlank(1);
	const struct
	{
		const char* condition;
		CCombatFlank* flank;
		bool holds;
	} cases[] = {
		{"phase = combat", &attackerCentre, true},
		{"phase = bombard", &attackerCentre, false},
		{"flank = centre", &attackerCentre, true},
		{"flank = left", &defenderLeft, true},
		// The flank's own rounds in its phase, not the battle's.
		{"battlerounds = 1", &attackerCentre, true},
		{"days = 2", &attackerCentre, false},
		{"has_leader = yes", &attackerCentre, true},
		{"has_leader = no", &defenderCentre, true},
		{"maneuver = 3", &attackerCentre, true},
		{"offensive = 3", &attackerCentre, false},
		{"infantry = 1", &attackerCentre, true},
		{"artillery = 0.4", &defenderCentre, true},
		{"artillery = 0.6", &defenderCentre, false},
		{"cavalry = 1", &defenderLeft, true},
		{"is_flanking = yes", &defenderLeft, true},
		{"is_flanking = no", &attackerCentre, true},
		{"is_retreating = no", &attackerCentre, true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Holds(c.condition, OnFlank(*c.flank)), c.holds) << c.condition;

	// The retreat flag counts only in pursuit.
	defenderLeft.SetRetreat(true);
	EXPECT_FALSE(Holds("is_retreating = yes", OnFlank(defenderLeft)));
	defenderLeft.SetPhase(CCombatFlank::PHASE_PURSUE);
	defenderLeft.SetRetreat(true);
	EXPECT_TRUE(Holds("is_retreating = yes", OnFlank(defenderLeft)));
	EXPECT_FALSE(Holds("is_flanking = yes", OnFlank(defenderLeft))) << "a flank retreating in pursuit flanks nobody";
}
