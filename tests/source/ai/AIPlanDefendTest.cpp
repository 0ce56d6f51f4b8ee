// The computer's defence plans: what a province's defences are worth, the plan's hold on its armies, its decision
// step's shared mechanics, and the King's choice of centres, strike quota and hand-over of armies.
#include "../military/MilitaryTestWorld.h"

#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "ai/AIPlanDefend.h"
#include "military/UnitList.h"

#include <gtest/gtest.h>

namespace
{
// A plan whose home think only counts.
class CCountingPlan : public CAIPlanDefend
{
public:
	using CAIPlanDefend::CAIPlanDefend;
	int homeThinks = 0;

protected:
	void ThinkHome() override { ++homeThinks; }
};
}

class CAIPlanDefendTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
		m_Multiplier = NSiege::DEFENDER_MULTIPLIER;
		m_GarrisonSpeed = NAI::GARRISON_SPEED;
		m_NominalSize = NAI::NOMINAL_ARMY_SIZE;
		m_SupplyBase = NMilitary::SUPPLY_BASE;
		NAI::NOMINAL_ARMY_SIZE = 10;
		NSiege::DEFENDER_MULTIPLIER = CFixedPoint::FromRaw(1500);
	}

	void TearDown() override
	{
		if (m_Controller)
		{
			m_Controller->Shutdown();
			Country(FRA)->SetAIController(nullptr);
			m_Controller.reset();
		}
		NSiege::DEFENDER_MULTIPLIER = m_Multiplier;
		NAI::GARRISON_SPEED = m_GarrisonSpeed;
		NAI::NOMINAL_ARMY_SIZE = m_NominalSize;
		NMilitary::SUPPLY_BASE = m_SupplyBase;
		CMilitaryTestWorld::TearDown();
	}

	// FRA under the computer, its King active.
	CAIKing& StartKing()
	{
		m_Controller = std::make_unique<CAIController>(Tag(FRA));
		Country(FRA)->SetAIController(m_Controller.get());
		m_Controller->Start();
		return *m_Controller->GetCountryKing();
	}

	// An active plan of the King for the province, outside the King's own plans.
	template <class Plan = CAIPlanDefend>
	Plan* NewPlan(CAIKing& king, int province)
	{
		auto* plan = new Plan(&king, province);
		plan->SetParent(&king);
		plan->Activate();
		return plan;
	}

	size_t Posted() const { return m_Controller->GetOutboxSize(); }

	std::unique_ptr<CAIController> m_Controller;
	CFixedPoint m_Multiplier;
	CFixedPoint m_GarrisonSpeed;
	int m_NominalSize = 0;
	CFixedPoint m_SupplyBase;
};

// The fort or the garrison, whichever is stronger, weighed by DEFENDER_MULTIPLIER 1.500.
TEST_F(CAIPlanDefendTest, TheDefenceValueWeighsTheStrongerOfFortAndGarrison)
{
	const struct
	{
		int fortLevel;
		int garrison;
		int value;
	} cases[] = {{2, 1500, 3000}, {2, 2400, 3600}, {0, 0, 0}, {0, 1, 1}, {1, 999, 1500}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIPlanDefend::WeighDefence(c.fortLevel, c.garrison), c.value) << c.fortLevel << " " << c.garrison;
}

// Hidden armies count with the garrison; armies in the open and navies do not.
TEST_F(CAIPlanDefendTest, OnlyHiddenArmiesAddToTheGarrison)
{
	RaiseArmy(FRA, 1);
	Raise<CNavy>(FRA, 1, {"liners"});
	EXPECT_EQ(CAIPlanDefend::GetProvinceDefenceValue(*Province(1)), 0);
	CArmy* hidden = RaiseArmy(FRA, 1);
	hidden->SetHidden(true);
	const int strength = hidden->GetTotalStrengthInt();
	ASSERT_GT(strength, 0);
	EXPECT_EQ(CAIPlanDefend::GetProvinceDefenceValue(*Province(1)), strength * 3 / 2);
}

TEST_F(CAIPlanDefendTest, AnEmptyPlanOrAnArmyStandingNowhereHasNoFirstArmyArea)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	EXPECT_EQ(plan->GetFirstArmy(), nullptr);
	EXPECT_EQ(plan->GetFirstArmyArea(), nullptr);
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetLocation(nullptr, false);
	plan->AddArmy(army);
	EXPECT_EQ(plan->GetFirstArmy(), army);
	EXPECT_EQ(plan->GetFirstArmyArea(), nullptr);
	plan->Fail();
}

// Activation puts the plan in the moved-army row at priority 1000, thinking at the next tick; Stop takes it out.
TEST_F(CAIPlanDefendTest, AStoppedPlanHearsOfNoArmy)
{
	CAIKing& king = StartKing();
	const int before = CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_ARMY_MOVED);
	CAIPlanDefend* plan = NewPlan(king, 2);
	EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_ARMY_MOVED), before + 1);
	EXPECT_EQ(plan->GetPriority(), CAIPlanDefend::PRIORITY);
	EXPECT_EQ(plan->GetCountdown(), 1);
	plan->Fail();
	EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_ARMY_MOVED), before);
}

// An added army is based on the centre with no target, and the plan is no longer short, even after it ended.
TEST_F(CAIPlanDefendTest, AnAddedArmyIsBasedOnTheCentre)
{
	CAIKing& king = StartKing();
	for (bool ended : {false, true})
	{
		CAIPlanDefend* plan = NewPlan(king, 2);
		CArmy* army = RaiseArmy(FRA, 1);
		army->SetTarget(5);
		plan->SetShortOfRegiments(true);
		if (ended)
			plan->Fail();
		EXPECT_TRUE(plan->AddArmy(army)) << ended;
		EXPECT_EQ(army->GetTarget(), 0) << ended;
		EXPECT_EQ(army->GetBase(), 2) << ended;
		EXPECT_FALSE(plan->IsShortOfRegiments()) << ended;
		EXPECT_EQ(plan->GetArmies()->GetCount(), ended ? 0 : 1) << ended;
		if (!ended)
			plan->Fail();
	}
}

// A sub-unit exactly at GARRISON_SPEED is no garrison; an army of slower ones goes back to the King.
TEST_F(CAIPlanDefendTest, OnlyArmiesSlowerThanAGarrisonGoBackToTheKing)
{
	CAIKing& king = StartKing();
	NAI::GARRISON_SPEED = CFixedPoint(4);
	auto* plan = NewPlan<CCountingPlan>(king, 1);
	CArmy* line = RaiseArmy(FRA, 1, {"line"});
	CArmy* garrison = RaiseArmy(FRA, 2, {"Garrison"});
	plan->AddArmy(line);
	plan->AddArmy(garrison);
	plan->Tick();
	EXPECT_EQ(line->GetAgent(), plan);
	EXPECT_EQ(garrison->GetAgent(), &king);
	plan->Fail();
}

// Two armies standing together: one merge and no home think.
TEST_F(CAIPlanDefendTest, ArmiesStandingTogetherMergeBeforeAnyTargeting)
{
	CAIKing& king = StartKing();
	auto* plan = NewPlan<CCountingPlan>(king, 1);
	plan->AddArmy(RaiseArmy(FRA, 1));
	plan->AddArmy(RaiseArmy(FRA, 1));
	const size_t before = Posted();
	plan->Tick();
	EXPECT_EQ(Posted(), before + 1);
	EXPECT_EQ(plan->homeThinks, 0);
	EXPECT_GE(plan->GetCountdown(), 2);
	EXPECT_LE(plan->GetCountdown(), 4);
	plan->Fail();
}

// Two merges posted in one pass must not name the same army: the first to run takes it away, and the second
// would name an army that no longer exists.
TEST_F(CAIPlanDefendTest, AnArmyAMergeOfThisPassNamesIsNotMergedAgain)
{
	CAIKing& king = StartKing();
	CArmy* first = RaiseArmy(FRA, 1);
	CArmy* second = RaiseArmy(FRA, 1);
	CArmy* third = RaiseArmy(FRA, 1);
	CUnitList some;
	some.PushBack(second);
	ASSERT_TRUE(king.MergeUnitsAt(first, &some, true));
	const size_t before = Posted();
	CUnitList others;
	others.PushBack(second);
	EXPECT_FALSE(king.MergeUnitsAt(third, &others, true)) << "the second army is already being merged";
	CUnitList more;
	more.PushBack(third);
	EXPECT_FALSE(king.MergeUnitsAt(second, &more, true)) << "nor can it lead a merge";
	EXPECT_EQ(Posted(), before);
}

TEST_F(CAIPlanDefendTest, MovingAnArmyToWhereItStandsHaltsIt)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	EXPECT_EQ(plan->MoveArmy(army, 1, false, false), CAIAgent::MOVE_ARRIVED);
	EXPECT_EQ(Posted(), 0u);
	CAIAgent::SetAIDestination(*army, 2);
	EXPECT_EQ(plan->MoveArmy(army, 1, false, false), CAIAgent::MOVE_ARRIVED);
	EXPECT_EQ(Posted(), 1u);
	EXPECT_FALSE(CAIAgent::HasAIDestination(*army));
	EXPECT_EQ(plan->MoveArmy(army, 0, false, false), CAIAgent::MOVE_ARRIVED);
	plan->Fail();
}

// Ending the expedition hands the navies on (to the King, who passes them to the Admiral).
TEST_F(CAIPlanDefendTest, EndingTheExpeditionHandsTheNaviesOn)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CNavy* navy = RaiseNavy(FRA);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	EXPECT_TRUE(plan->AddNavy(navy));
	plan->SetTarget(4, true);
	EXPECT_EQ(army->GetTarget(), 4);
	EXPECT_EQ(navy->GetAgent(), plan);
	plan->SetTarget(0, false);
	EXPECT_EQ(navy->GetAgent(), &king);
	EXPECT_TRUE(plan->GetNavies()->IsEmpty());
	plan->Fail();
}

// The King

TEST_F(CAIPlanDefendTest, APendingIdIsForgottenAtTheNextKingTick)
{
	CAIKing& king = StartKing();
	king.SetReplan();
	king.Tick();
	CAIPlanDefend* plan = king.GetCapitalPlan();
	ASSERT_NE(plan, nullptr);
	const CIdPair id(4712, 999999);
	plan->AddPendingUnit(id);
	EXPECT_TRUE(plan->IsPendingUnit(id));
	EXPECT_TRUE(king.IsPendingUnitOfPlan(id));
	king.Tick();
	EXPECT_FALSE(plan->IsPendingUnit(id));
}

TEST_F(CAIPlanDefendTest, WithoutForceOrQuotaTheCapitalIsTheOnlyCentre)
{
	CAIKing& king = StartKing();
	EXPECT_EQ(king.ChooseDefenceCentres(0, 0), std::vector<int>{1});
	// An extra centre for a strike quota, while an owned province is left.
	EXPECT_EQ(king.ChooseDefenceCentres(0, 1), (std::vector<int>{1, 2}));
	EXPECT_EQ(king.ChooseDefenceCentres(0, 3), (std::vector<int>{1, 2}));
}

// Five foreign provinces held by a country of two give a target of 15, reached one step a planning.
TEST_F(CAIPlanDefendTest, TheStrikeQuotaClimbsOneRegimentAPlanning)
{
	CAIKing& king = StartKing();
	Own(OST, 6);
	Own(OST, 8);
	for (int province : {3, 4, 5, 6, 8})
		Province(province)->SetController(Tag(FRA), CDate::InitNull(), false);
	for (int planning = 1; planning <= 16; ++planning)
	{
		king.UpdateStrikeQuota();
		EXPECT_EQ(king.GetStrikeQuota(), std::min(planning, 15)) << planning;
	}
	for (int province : {3, 4, 5, 6, 8})
		Province(province)->SetController(Province(province)->GetOwner(), CDate::InitNull(), false);
	king.UpdateStrikeQuota();
	EXPECT_EQ(king.GetStrikeQuota(), 14);
}

// One regiment of force: the capital's centre, one more centre and the capital plan, made after them. The
// centres' supply holds no regiment, so no plan takes the army and the King asks for another planning.
TEST_F(CAIPlanDefendTest, AnArmyNoPlanTakesCallsForAnotherPlanning)
{
	NMilitary::SUPPLY_BASE = CFixedPoint();
	CAIKing& king = StartKing();
	EXPECT_EQ(king.GetPlanForProvince(*Province(2)), nullptr);
	CArmy* army = RaiseArmy(FRA, 2);
	king.SetReplan();
	king.Tick();
	const std::vector<CAIPlanDefend*> plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 3u);
	EXPECT_EQ(plans[0]->GetProvince(), 1);
	EXPECT_EQ(plans[1]->GetProvince(), 2);
	CAIPlanDefend* capital = king.GetCapitalPlan();
	EXPECT_EQ(plans[2], capital);
	EXPECT_TRUE(capital->IsCapitalPlan());
	EXPECT_EQ(capital->GetProvince(), 1);
	EXPECT_NE(king.GetPlanForProvince(*Province(2)), capital);
	EXPECT_NE(king.GetPlanForProvince(*Province(2)), nullptr);
	EXPECT_EQ(army->GetAgent(), &king);
	EXPECT_TRUE(king.IsReplanning());
	// The next planning finds nothing to change and leaves the flag.
	king.Tick();
	EXPECT_EQ(king.GetDefendPlans(), plans);
	EXPECT_TRUE(king.IsReplanning());
}

// A garrison goes to the capital plan; an army based on a plan's centre returns to that plan.
TEST_F(CAIPlanDefendTest, GarrisonsGoToTheCapitalPlan)
{
	CAIKing& king = StartKing();
	king.SetReplan();
	king.Tick();
	CArmy* garrison = RaiseArmy(FRA, 2, {"Garrison"});
	king.Think();
	EXPECT_EQ(garrison->GetAgent(), king.GetCapitalPlan());
	EXPECT_EQ(garrison->GetBase(), 1);
	garrison->SetAgent(nullptr);
	king.GetCapitalPlan()->GetArmies()->RemoveValue(garrison);
	king.AssignUnits();
	EXPECT_EQ(garrison->GetAgent(), king.GetCapitalPlan());
}

// A plan whose centre is no longer chosen moves to the nearest new centre; without one left it ends.
TEST_F(CAIPlanDefendTest, AnObsoletePlanMovesToANewCentreOrEnds)
{
	CAIKing& king = StartKing();
	king.SetStrikeQuota(5);
	king.SetReplan();
	king.Tick();
	std::vector<CAIPlanDefend*> plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 3u);
	CAIPlanDefend* extra = plans[1];
	EXPECT_EQ(extra->GetProvince(), 2);
	Own(GBR, 2);
	Own(FRA, 5);
	king.SetReplan();
	king.Tick();
	EXPECT_EQ(king.GetDefendPlans(), plans);
	EXPECT_EQ(extra->GetProvince(), 5);
	EXPECT_TRUE(extra->IsActive());
	Own(OST, 5);
	king.SetReplan();
	king.Tick();
	plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 2u);
	EXPECT_EQ(plans[0]->GetProvince(), 1);
	EXPECT_EQ(plans[1], king.GetCapitalPlan());
}
