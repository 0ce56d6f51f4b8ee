#include "MovementWorld.h"

#include "gamestate/GameState.h"
#include "military/Combat.h"
#include "rules/ModifierDatabase.h"
#include "script/Keywords.h"

#include <memory>

namespace
{
class UpkeepTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		auto modifiers = ReaderOver("camp = { max_attrition = 5 }\n", "static_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
		NMilitary::FORCED_MARCH_DEC_STRAT = 100;
		NMilitary::FORCED_MARCH_MIN_BONUS = 20;
		NMilitary::FORCED_MARCH_MAX_BONUS = 20;
		NMilitary::FORCED_MARCH_MORALE_COEFF = 0;
		NMilitary::FORCED_MARCH_LEADER_BONUS = 0;
		NMilitary::FORCED_MARCH_PROTECTION = 0;
		NMilitary::FORCED_MARCH_DAILY_MORALE_COST = CFixedPoint();
		NMilitary::FORCED_MARCH_DAILY_ATTRITION = FIXED_0_1;
		NMilitary::FORCED_MARCH_STOP_BASE = 0;
		NMilitary::FORCED_MARCH_MIN_DELAY = 3;
		NMilitary::FORCED_MARCH_MAX_DELAY = 3;
		NMilitary::OUT_OF_SUPPLY_MORALE = FIXED_0_5;
		NMilitary::EVASION_OUT_OF_SUPPLY_PENALTY = CFixedPoint();
		CGameState::GetInstance()->SetGameRunning(true);
	}

	void TearDown() override
	{
		CModifierDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	// The province lets no more than its limit stand without losses: up to 5 % a day.
	void Camp(int id) const
	{
		Province(id)->AddProvinceModifier("camp", -1);
		Province(id)->UpdateModifiers();
	}

	static void SetMorale(CUnit& unit, CFixedPoint morale)
	{
		for (CSubUnit* subUnit : unit.GetSubUnits())
			subUnit->SetMorale(morale);
	}
};
}

TEST_F(UpkeepTest, AForcedMarchWaitsForItsDelayRollsItsBonusThenCostsMenUntilItStops)
{
	CArmy* army = RaiseArmy(FRA, 2);
	army->StartForcedMarch();
	EXPECT_EQ(army->GetForceMarchDelay(), 1);
	const CFixedPoint calm = army->GetCurrentSpeed(nullptr);
	// The delay wears off and the bonus of 20 % is rolled; nothing is lost on that day.
	army->ForcedMarchDay();
	EXPECT_EQ(army->GetForceMarchDelay(), 0);
	EXPECT_EQ(army->GetForceMarchBonus(), FIXED_0_2);
	EXPECT_EQ(army->GetCurrentSpeed(nullptr), calm + calm * FIXED_0_2);
	EXPECT_EQ(army->GetSubUnits()[0]->GetStrength(), CFixedPoint(1000));
	// Marching costs a tenth of the men a day; standing costs nothing.
	army->ForcedMarchDay();
	EXPECT_EQ(army->GetSubUnits()[0]->GetStrength(), CFixedPoint(1000));
	army->SetPath(Path({1}), true);
	army->ForcedMarchDay();
	EXPECT_EQ(army->GetSubUnits()[0]->GetStrength(), CFixedPoint(900));
	// Stopping rolls a new delay, which keeps the army from marching again.
	army->StopForcedMarch();
	EXPECT_FALSE(army->IsForceMarching());
	EXPECT_EQ(army->GetForceMarchBonus(), CFixedPoint());
	EXPECT_EQ(army->GetForceMarchDelay(), 3);
	EXPECT_FALSE(army->CanForceMarch());
	// A leader of maneuver 0 still shortens the delay by a day.
	army->ForcedMarchDay();
	EXPECT_EQ(army->GetForceMarchDelay(), 2);
	EXPECT_EQ(army->GetForceMarchSince(), 1);
}

TEST_F(UpkeepTest, TheEvasionBaseIsRoundedToEvenAndNeverBelowOne)
{
	CArmy* army = RaiseArmy(FRA, 2);
	SetMorale(*army, CFixedPoint(2));
	army->SetEvading(true);
	// The strength takes exactly 1.000 off; the evading bonus brings the base to the value of each case.
	NMilitary::EVASION_LAND_DIVIDER = army->GetTotalStrength();
	const CFixedPoint skill = CFixedPoint(army->GetEvasionSkill());
	const struct
	{
		int value;
		int expected;
	} cases[] = {{1500, 2}, {2500, 2}, {3500, 4}, {1400, 1}, {0, 1}, {-5000, 1}};
	for (const auto& c : cases)
	{
		NMilitary::EVASION_PREV_EVADING = CFixedPoint::FromRaw(c.value) - skill + CFixedPoint(1);
		EXPECT_EQ(army->GetEvasionBase(), c.expected) << c.value;
	}
	// Low morale weighs it down, but not below half and never below 1.
	NMilitary::EVASION_PREV_EVADING = CFixedPoint(8) - skill + CFixedPoint(1);
	SetMorale(*army, FIXED_0_1);
	EXPECT_EQ(army->GetEvasionBase(), 4);
	NMilitary::EVASION_PREV_EVADING = CFixedPoint(1) - skill + CFixedPoint(1);
	EXPECT_EQ(army->GetEvasionBase(), 1);
	// A divider of 0 takes nothing worth counting off.
	NMilitary::EVASION_LAND_DIVIDER = CFixedPoint();
	NMilitary::EVASION_PREV_EVADING = CFixedPoint(3) - skill;
	EXPECT_EQ(army->GetEvasionBase(), 2);
	army->SetHidden(true);
	EXPECT_EQ(army->GetEvasionBase(), 1);
}

TEST_F(UpkeepTest, MoraleRecoversOnlyInSupply)
{
	CArmy* army = RaiseArmy(FRA, 2);
	SetMorale(*army, CFixedPoint());
	army->AddSupply(army->GetSupplyCapacity());
	ASSERT_TRUE(army->IsSupplied());
	army->RecoverMorale();
	const CFixedPoint recovered = army->GetMorale();
	EXPECT_GT(recovered, CFixedPoint());
	army->AddSupply(-army->GetSupplyCapacity());
	ASSERT_FALSE(army->IsSupplied());
	army->RecoverMorale();
	EXPECT_EQ(army->GetMorale(), recovered);
}

TEST_F(UpkeepTest, ReinforcementDependsOnWhereTheRegimentStands)
{
	Country(FRA)->SetManpower(CFixedPoint(1000));
	const struct
	{
		int country;
		int province;
		int strength;
		int expected;  // men after one day
	} cases[] = {
		{FRA, 2, 500, 530},  // at home: 0.300 x 0.100 of 1000
		{FRA, 4, 500, 510},  // abroad at peace, at most half strength: 0.100 x 0.100
		{FRA, 4, 600, 605},  // abroad above half strength: halved
		{FRA, 2, 0, 30},     // raised again at home
		{FRA, 4, 0, 0},      // but not abroad
	};
	for (const auto& c : cases)
	{
		CArmy* army = RaiseArmy(c.country, c.province);
		army->SetReinforcementAllowed(true);
		CSubUnit* regiment = army->GetSubUnits()[0];
		regiment->SetStrength(CFixedPoint(c.strength));
		army->Reinforce(true);
		EXPECT_EQ(regiment->GetStrength(), CFixedPoint(c.expected)) << c.province << " " << c.strength;
		Delete(army);
	}
	// Manpower runs out: the regiment gets what is left, and the country has none.
	Country(FRA)->SetManpower(CFixedPoint(10));
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetReinforcementAllowed(true);
	army->GetSubUnits()[0]->SetStrength(CFixedPoint(500));
	army->Reinforce(true);
	EXPECT_EQ(army->GetSubUnits()[0]->GetStrength(), CFixedPoint(510));
	EXPECT_EQ(Country(FRA)->GetManpower(), CFixedPoint());
}

TEST_F(UpkeepTest, RebelsNeverSpendManpowerOnReinforcements)
{
	// The rebels own no land; a rising without a type that refills its regiments gets none, and the country's pool
	// is never touched.
	Country(REB)->SetManpower(CFixedPoint(1000));
	CArmy* rebels = RaiseArmy(REB, 6);
	rebels->SetReinforcementAllowed(true);
	rebels->GetSubUnits()[0]->SetStrength(CFixedPoint(500));
	EXPECT_EQ(rebels->GetLocationReinforceCoefficient(), CFixedPoint());
	EXPECT_EQ(rebels->Reinforce(true), CFixedPoint());
	EXPECT_EQ(rebels->GetSubUnits()[0]->GetStrength(), CFixedPoint(500));
	EXPECT_EQ(Country(REB)->GetManpower(), CFixedPoint(1000));
}

TEST_F(UpkeepTest, ArmiesBeyondTheSupplyLimitLoseMenAtLeastATrifle)
{
	Camp(2);
	// Two regiments on a limit of 2 weigh exactly the limit.
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line"});
	army->AddSupply(army->GetSupplyCapacity());
	EXPECT_EQ(army->GetSupplyPressure(), CFixedPoint(2));
	EXPECT_EQ(army->GetAttritionRate(), CFixedPoint());
	// A third: (3 - 2) / 2 x 10 = 5 %, within the province's most of 5.
	army->AddSubUnits({NewSubUnit("line")});
	EXPECT_EQ(army->GetAttritionRate(), FIXED_0_05);
	CFixedPoint lost;
	army->ApplyDailyAttrition(lost);
	// 1000 x 0.050 x 0.100 = 5 men each.
	EXPECT_EQ(lost, CFixedPoint(15));
	EXPECT_EQ(army->GetSubUnits()[0]->GetStrength(), CFixedPoint(995));
	// A tiny rate still takes 0.010 from every regiment.
	NMilitary::DAILY_ATTRITION_MULTIPLIER = CFixedPoint();
	lost = CFixedPoint();
	army->ApplyDailyAttrition(lost);
	EXPECT_EQ(lost, CFixedPoint::FromRaw(30));
	// Losses at peace at home are not counted for the country.
	EXPECT_EQ(army->DailyAttritionAndReinforcement(false), CFixedPoint());
}

TEST_F(UpkeepTest, NoAttritionInABattleOrASiege)
{
	Camp(4);
	DeclareWar(FRA, VAL);
	CArmy* army = RaiseArmy(FRA, 4, {"line", "line", "line", "line", "line"});
	ASSERT_GT(army->GetAttritionRate(), CFixedPoint());
	for (int kind : {KEYWORD_LAND_COMBAT, KEYWORD_SIEGE_COMBAT})
	{
		std::unique_ptr<CCombat> fight = CCombat::CreateForLoading(kind);
		CCombat& combat = *fight;
		combat.AddAttackingUnit(army);
		const CFixedPoint before = army->GetTotalStrength();
		EXPECT_EQ(army->DailyAttritionAndReinforcement(false), CFixedPoint()) << kind;
		EXPECT_EQ(army->GetTotalStrength(), before) << kind;
		combat.RemoveUnit(army);
	}
	// Out of the fight the losses abroad count.
	EXPECT_GT(army->DailyAttritionAndReinforcement(false), CFixedPoint());
}

TEST_F(UpkeepTest, NaviesFarOutAtSeaSufferButNotTheComputersOrNearHome)
{
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(At(OPEN_SEA), false);
	navy->SetDaysAtSea(10);
	// The computer's fleets never suffer.
	EXPECT_EQ(navy->GetAttritionRate(), CFixedPoint());
	PlayAs(FRA);
	// 10 x 0.200 + 1 + 5 in open sea.
	EXPECT_EQ(navy->GetAttritionRate(), CFixedPoint(8));
	// In waters next to its own coast, or in port, a fleet is safe.
	navy->SetLocation(Province(SEA), false);
	EXPECT_EQ(navy->GetAttritionRate(), CFixedPoint());
	navy->SetLocation(Province(1), false);
	EXPECT_EQ(navy->GetAttritionRate(), CFixedPoint());
}

TEST_F(UpkeepTest, DaysAtSeaGrowOnlyInOpenSea)
{
	PlayAs(FRA);
	CNavy* navy = RaiseNavy(FRA);
	navy->SetDaysAtSea(4);
	navy->SetLocation(At(OPEN_SEA), false);
	PassDay(*navy);
	EXPECT_EQ(navy->GetDaysAtSea(), 5);
	// Coastal waters keep the count; a port ends it.
	navy->SetLocation(Province(SEA), false);
	PassDay(*navy);
	EXPECT_EQ(navy->GetDaysAtSea(), 5);
	navy->SetLocation(Province(1), false);
	PassDay(*navy);
	EXPECT_EQ(navy->GetDaysAtSea(), 0);
}

TEST_F(UpkeepTest, AnOverloadedNavyLosesTheFirstRegimentsOfItsFirstArmy)
{
	CNavy* navy = RaiseNavy(FRA);
	NMilitary::TRANSPORT_CAPACITY = 4;
	ASSERT_EQ(navy->GetTransportCapacity(), 4);
	CArmy* first = RaiseArmy(FRA, SEA, {"line", "horse", "line"});
	CArmy* second = RaiseArmy(FRA, SEA, {"line", "line", "line"});
	const CSubUnit* kept = first->GetSubUnits()[2];
	navy->AddArmy(first);
	navy->AddArmy(second);
	navy->CheckTransportOverload();
	ASSERT_EQ(first->GetNumSubUnits(), 1);
	EXPECT_EQ(first->GetSubUnits()[0], kept);
	EXPECT_EQ(second->GetNumSubUnits(), 3);
	EXPECT_EQ(CGameState::GetInstance()->GetFallenSubUnits()[FRA].size(), 2U);
	// Once an army has lost everything it goes at the end of the hour.
	NMilitary::TRANSPORT_CAPACITY = 0;
	navy->CheckTransportOverload();
	EXPECT_TRUE(CGameState::GetInstance()->IsQueuedForDeletion(*first));
	EXPECT_EQ(second->GetNumSubUnits(), 0);
}

TEST_F(UpkeepTest, ABankruptcySetsEveryUnitToTheMoraleTheCountryNowAllows)
{
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line"});
	SetMorale(*army, CFixedPoint(50));
	Country(FRA)->GoBankrupt();
	for (const CSubUnit* regiment : army->GetSubUnits())
		EXPECT_EQ(regiment->GetMorale(), Country(FRA)->GetLandMorale());
}
