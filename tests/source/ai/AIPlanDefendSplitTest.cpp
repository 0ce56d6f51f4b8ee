// The defence plan on the road geography: splitting armies (new armies made by posted commands and adopted by the
// plan), taking regiments from other holders, and the King's hand-over and trimming of armies.
#include "../military/MovementWorld.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPlanDefend.h"
#include "country/CreateUnitCommand.h"
#include "map/Area.h"
#include "military/LandCombat.h"
#include "military/UnitList.h"
#include "script/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CAIPlanDefendSplitTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		InitIds(0, 1);
		RegisterCommandPrototype(new CCreateUnitCommand());
		m_GarrisonSpeed = NAI::GARRISON_SPEED;
		m_NominalSize = NAI::NOMINAL_ARMY_SIZE;
		NAI::NOMINAL_ARMY_SIZE = 10;
	}

	void TearDown() override
	{
		if (m_Controller)
		{
			m_Controller->Shutdown();
			Country(FRA)->SetAIController(nullptr);
			m_Controller.reset();
		}
		NAI::GARRISON_SPEED = m_GarrisonSpeed;
		NAI::NOMINAL_ARMY_SIZE = m_NominalSize;
		ShutdownIds();
		CMovementWorld::TearDown();
	}

	// FRA under the computer, its King active and its pool of unit ids filled.
	CAIKing& StartKing()
	{
		m_Controller = std::make_unique<CAIController>(Tag(FRA));
		Country(FRA)->SetAIController(m_Controller.get());
		m_Controller->Start();
		m_Controller->RefillUnitIds();
		return *m_Controller->GetCountryKing();
	}

	CAIPlanDefend* NewPlan(CAIKing& king, int province)
	{
		auto* plan = new CAIPlanDefend(&king, province);
		plan->SetParent(&king);
		plan->Activate();
		m_Plans.push_back(plan);
		return plan;
	}

	// The keywords of the commands waiting in the outbox, in order.
	std::vector<std::string> Posted() const
	{
		std::vector<std::string> keywords;
		for (const auto& command : m_Controller->GetOutbox())
			keywords.push_back(GetKeywordText(command->GetType()));
		return keywords;
	}

	static int Count(const std::vector<std::string>& keywords, const std::string& keyword)
	{
		return static_cast<int>(std::count(keywords.begin(), keywords.end(), keyword));
	}

	// Two days' passes: the new armies are made, then the King's tick moves the regiments into them.
	void Post()
	{
		m_Controller->PostOutbox(m_Session);
		RunCommands();
		m_Controller->GetCountryKing()->PostDeferredTransfers();
		m_Controller->PostOutbox(m_Session);
		RunCommands();
	}

	// The country's armies other than those named.
	std::vector<CUnit*> OtherArmies(std::initializer_list<const CUnit*> known) const
	{
		std::vector<CUnit*> others;
		for (CUnit* unit : Country(FRA)->GetUnits())
		{
			if (unit->IsArmy() && std::find(known.begin(), known.end(), unit) == known.end())
				others.push_back(unit);
		}
		return others;
	}

	void FailPlans()
	{
		for (CAIPlanDefend* plan : m_Plans)
			plan->Fail();
		m_Plans.clear();
	}

	std::unique_ptr<CAIController> m_Controller;
	std::vector<CAIPlanDefend*> m_Plans;
	CFixedPoint m_GarrisonSpeed;
	int m_NominalSize = 0;
};

// The trimmed army keeps its first regiments; the last ones form a new army that joins the plan at the King's tick.
TEST_F(CAIPlanDefendSplitTest, ATrimmedArmysLastRegimentsJoinThePlanAsANewArmy)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	CArmy* army = RaiseArmy(FRA, 2, {"line", "horse", "militia", "train"});
	plan->AddArmy(army);
	const std::vector<CSubUnit*> subUnits = army->GetSubUnits();
	EXPECT_TRUE(plan->TrimArmy(army, 2));
	// The transfers wait until the new army exists.
	EXPECT_EQ(Posted(), std::vector<std::string>{"create_unit"});
	// Until the transfers have run, the leaving regiments are not counted: a second trim finds nothing to do.
	EXPECT_EQ(king.CountStayingSubUnits(*army), 2);
	EXPECT_FALSE(plan->TrimArmy(army, 2));
	Post();
	// The army keeps the first two of its list.
	ASSERT_EQ(army->GetNumSubUnits(), 2);
	EXPECT_EQ(army->GetSubUnits()[0], subUnits[0]);
	EXPECT_EQ(army->GetSubUnits()[1], subUnits[1]);
	const std::vector<CUnit*> made = OtherArmies({army});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(made[0]->GetLocation(), Province(2));
	EXPECT_EQ(made[0]->GetNumSubUnits(), 2);
	EXPECT_TRUE(plan->IsPendingUnit(made[0]->GetPair()));
	plan->AdoptPendingUnits();
	EXPECT_EQ(made[0]->GetAgent(), plan);
	EXPECT_EQ(plan->GetArmies()->GetCount(), 2);
	EXPECT_FALSE(plan->IsPendingUnit(made[0]->GetPair()));
	FailPlans();
}

// New armies take their ids from the controller's pool; a think that finds it empty splits nothing, and the next
// top-up makes up for what it missed.
TEST_F(CAIPlanDefendSplitTest, SplitsWaitForIdsFromThePool)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	std::vector<CArmy*> armies;
	for (int index = 0; index < 6; ++index)
	{
		armies.push_back(RaiseArmy(FRA, 2, {"line", "line"}));
		plan->AddArmy(armies.back());
	}
	int split = 0;
	for (CArmy* army : armies)
		split += plan->TrimArmy(army, 1) ? 1 : 0;
	EXPECT_EQ(split, 4);
	EXPECT_EQ(Count(Posted(), "create_unit"), 4);
	Post();
	EXPECT_TRUE(plan->TrimArmy(armies[4], 1));
	EXPECT_TRUE(plan->TrimArmy(armies[5], 1));
	FailPlans();
}

// Fighting regiments go up to the strength; others only within an eighth of it. A split never takes the whole army.
TEST_F(CAIPlanDefendSplitTest, SplittingOffStrengthTakesFightersFirst)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	CArmy* army = RaiseArmy(FRA, 2, {"train", "line", "militia", "horse", "line"});
	plan->AddArmy(army);
	const auto fighters = [](const CUnit& unit) {
		int count = 0;
		for (const CSubUnit* subUnit : unit.GetSubUnits())
			count += subUnit->HasNoCombatAttack() ? 0 : 1;
		return count;
	};
	// 2000 men: the train and the militia (1000 each) do not fit in a budget of 250; two fighters do.
	EXPECT_TRUE(plan->SplitOffStrength(army, 2000));
	Post();
	std::vector<CUnit*> made = OtherArmies({army});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(made[0]->GetNumSubUnits(), 2);
	EXPECT_EQ(fighters(*made[0]), 2);
	EXPECT_EQ(army->GetNumSubUnits(), 3);
	EXPECT_EQ(fighters(*army), 1);
	// Everything asked for: nothing is split.
	EXPECT_FALSE(plan->SplitOffStrength(army, 100000));
	EXPECT_FALSE(plan->SplitOffDetachment(army, 100));
	// A detachment of a thousand men is the last fighter, and the plan keeps it apart from gathering.
	EXPECT_TRUE(plan->SplitOffDetachment(army, 1));
	ASSERT_EQ(plan->GetDetachments().size(), 1u);
	EXPECT_TRUE(plan->IsPendingUnit(plan->GetDetachments()[0]));
	Post();
	made = OtherArmies({army, made[0]});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(fighters(*made[0]), 1);
	EXPECT_EQ(made[0]->GetNumSubUnits(), 1);
	EXPECT_EQ(made[0]->GetPair(), plan->GetDetachments()[0]);
	// A transport load of one place: the first sub-unit; of two, the whole army, so nothing.
	EXPECT_FALSE(plan->SplitOffTransportLoad(army, 2));
	EXPECT_TRUE(plan->SplitOffTransportLoad(army, 1));
	EXPECT_EQ(king.CountStayingSubUnits(*army), 1);
	FailPlans();
}

// Mixed armies split by speed; an army of one kind goes whole to the King.
TEST_F(CAIPlanDefendSplitTest, GarrisonsAndMobileRegimentsPartByTheirSpeed)
{
	CAIKing& king = StartKing();
	NAI::GARRISON_SPEED = CFixedPoint(4);
	CAIPlanDefend* plan = NewPlan(king, 2);
	CArmy* mixed = RaiseArmy(FRA, 2, {"line", "Garrison", "horse"});
	plan->AddArmy(mixed);
	const std::vector<CSubUnit*> subUnits = mixed->GetSubUnits();
	// The decision step splits the garrison off, once.
	plan->Tick();
	EXPECT_EQ(Count(Posted(), "create_unit"), 1);
	plan->SetCountdown(1);
	plan->Tick();
	EXPECT_EQ(Count(Posted(), "create_unit"), 1);
	Post();
	std::vector<CUnit*> made = OtherArmies({mixed});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(made[0]->GetSubUnits(), (std::vector<CSubUnit*>{subUnits[1]}));
	EXPECT_EQ(mixed->GetNumSubUnits(), 2);

	CArmy* other = RaiseArmy(FRA, 2, {"Garrison", "line"});
	plan->AddArmy(other);
	EXPECT_TRUE(plan->SplitOffMobile(other));
	EXPECT_EQ(king.CountStayingSubUnits(*other), 1);
	// Only mobile regiments: no split, the army goes to the King.
	EXPECT_FALSE(plan->SplitOffMobile(mixed));
	EXPECT_EQ(mixed->GetAgent(), &king);
	FailPlans();
}

// Regiments of another holder's army: its weakest ones, or the whole army when it has no more.
TEST_F(CAIPlanDefendSplitTest, TakingRegimentsTakesTheWeakestOrTheWholeArmy)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* giver = NewPlan(king, 1);
	CAIPlanDefend* taker = NewPlan(king, 2);
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line", "line"});
	giver->AddArmy(army);
	army->GetSubUnits()[2]->SetStrength(CFixedPoint(400));
	army->GetSubUnits()[0]->SetStrength(CFixedPoint(500));
	CSubUnit* weakest = army->GetSubUnits()[2];
	CSubUnit* next = army->GetSubUnits()[0];
	EXPECT_EQ(taker->TakeRegimentsFromArmy(army, 2), 2);
	Post();
	taker->AdoptPendingUnits();
	std::vector<CUnit*> made = OtherArmies({army});
	ASSERT_EQ(made.size(), 1u);
	ASSERT_EQ(made[0]->GetNumSubUnits(), 2);
	const std::vector<CSubUnit*>& moved = made[0]->GetSubUnits();
	EXPECT_NE(std::find(moved.begin(), moved.end(), weakest), moved.end());
	EXPECT_NE(std::find(moved.begin(), moved.end(), next), moved.end());
	EXPECT_EQ(made[0]->GetAgent(), taker);
	EXPECT_EQ(army->GetAgent(), giver);
	EXPECT_EQ(taker->TakeRegimentsFromArmy(army, 5), 1);
	EXPECT_EQ(army->GetAgent(), taker);
	EXPECT_EQ(taker->TakeRegimentsFromArmy(army, 0), 0);
	FailPlans();
}

// Strength from a list, from its last unit: small units whole, a larger one split by its strongest regiments.
TEST_F(CAIPlanDefendSplitTest, TakingStrengthTakesSmallUnitsWholeAndSplitsALargerOne)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* taker = NewPlan(king, 2);
	CArmy* large = RaiseArmy(FRA, 2, {"line", "line", "line"});
	CArmy* small = RaiseArmy(FRA, 2, {"line"});
	large->GetSubUnits()[1]->SetStrength(CFixedPoint(600));
	CUnitList list;
	list.PushBack(large);
	list.PushBack(small);
	// 1000 for the small army, then 1500 from the large one: its two full regiments, 2000 of strength.
	EXPECT_EQ(taker->TakeStrengthFrom(list, 2500), 3000);
	EXPECT_EQ(small->GetAgent(), taker);
	EXPECT_EQ(king.CountStayingSubUnits(*large), 1);
	Post();
	taker->AdoptPendingUnits();
	std::vector<CUnit*> made = OtherArmies({large, small});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(made[0]->GetNumSubUnits(), 2);
	EXPECT_EQ(made[0]->GetAgent(), taker);
	EXPECT_EQ(large->GetNumSubUnits(), 1);
	FailPlans();
}

// A plan at home with more regiments than its home supplies (two here) gives the excess to a plan with room, but
// never while a lead army stands in an area next to a hostile one.
TEST_F(CAIPlanDefendSplitTest, APlanOverItsHomeSupplyGivesTheExcessAwayOnlyAwayFromTheEnemy)
{
	CAIKing& king = StartKing();
	king.SetStrikeQuota(5);
	king.SetReplan();
	king.Tick();
	const std::vector<CAIPlanDefend*> plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 3u);
	ASSERT_EQ(plans[1]->GetProvince(), 2);
	CArea home;
	CArea enemy;
	home.AddProvince(Province(1));
	home.AddProvince(Province(2));
	enemy.AddProvince(Province(4));
	for (int province : {1, 2})
		Province(province)->SetArea(&home);
	Province(4)->SetArea(&enemy);
	home.RebuildLinks();
	enemy.RebuildLinks();
	for (bool atWar : {true, false})
	{
		if (atWar)
			DeclareWar(FRA, VAL);
		CArmy* army = RaiseArmy(FRA, 2, {"line", "line", "line", "line"});
		plans[1]->AddArmy(army);
		const size_t before = m_Controller->GetOutboxSize();
		king.BalanceDefendPlans();
		EXPECT_EQ(Count(Posted(), "create_unit"), atWar ? 0 : 1) << atWar;
		EXPECT_EQ(king.CountStayingSubUnits(*army), atWar ? 4 : 2) << atWar;
		EXPECT_EQ(army->GetAgent(), plans[1]) << atWar;
		if (atWar)
		{
			EXPECT_EQ(m_Controller->GetOutboxSize(), before);
			Country(FRA)->GetRelation(VAL)->SetWar(nullptr);
			Country(VAL)->GetRelation(FRA)->SetWar(nullptr);
			Country(FRA)->SetAtWar(false);
			Country(VAL)->SetAtWar(false);
			plans[1]->RemoveArmy(army);
			army->SetAgent(nullptr);
		}
	}
	for (int province : {1, 2, 4})
		Province(province)->SetArea(nullptr);
}

// Province scores and safety tests. Areas: FRA's {1, 2} and Valdoria's {4}.
class CAIPlanDefendScoreTest : public CAIPlanDefendSplitTest
{
protected:
	void SetUp() override
	{
		CAIPlanDefendSplitTest::SetUp();
		m_Home.AddProvince(Province(1));
		m_Home.AddProvince(Province(2));
		m_Valdoria.AddProvince(Province(4));
		for (int province : {1, 2})
			Province(province)->SetArea(&m_Home);
		Province(4)->SetArea(&m_Valdoria);
		m_Home.RebuildLinks();
		m_Valdoria.RebuildLinks();
	}

	void TearDown() override
	{
		FailPlans();
		for (int province : {1, 2, 4})
			Province(province)->SetArea(nullptr);
		CAIPlanDefendSplitTest::TearDown();
	}

	CArea m_Home;
	CArea m_Valdoria;
};

TEST_F(CAIPlanDefendScoreTest, ProvinceCostsFromQuietGroundToEnemyHeldLand)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	// Quiet own ground: what stands there plus 100000; the centre 10000 less.
	CArmy* friendIn2 = RaiseArmy(FRA, 2);
	EXPECT_FLOAT_EQ(plan->ScoreProvince(army, Province(2)), 100001.0f);
	EXPECT_FLOAT_EQ(plan->ScoreProvince(army, Province(1)), 90000.0f);
	Delete(friendIn2);

	DeclareWar(FRA, VAL);
	// Valdoria's capital, held by the enemy and ungarrisoned: a target at a distance cost.
	const float attack = plan->ScoreProvince(army, Province(4));
	EXPECT_LT(attack, 1000.0f);
	// Another of our armies already heading there meets its defence: no more are sent.
	CArmy* heading = RaiseArmy(FRA, 1);
	CAIAgent::SetAIDestination(*heading, 4);
	EXPECT_FLOAT_EQ(plan->ScoreProvince(army, Province(4)), CAIPlanDefend::REFUSED);
	Delete(heading);

	// Three enemy regiments against the plan's only regiment: refused, and the plan is short of regiments.
	RaiseArmy(VAL, 4, {"line", "line", "line"});
	EXPECT_FALSE(plan->IsShortOfRegiments());
	EXPECT_FLOAT_EQ(plan->ScoreProvince(army, Province(4)), CAIPlanDefend::REFUSED);
	EXPECT_TRUE(plan->IsShortOfRegiments());
}

// Friends in the province halve an enemy arriving within four days; without friends it counts whole.
TEST_F(CAIPlanDefendScoreTest, AnEnemyArrivingSoonCountsHalfWhereFriendsStand)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	DeclareWar(FRA, VAL);
	CArmy* enemy = RaiseArmy(VAL, 4, {"line", "line", "line"});
	enemy->SetPath(Path({2}), true);
	const int days = (enemy->GetArrivalDate(Province(2)).GetHours() - CGameState::GetInstance()->GetDate().GetHours()) /
					 CDate::HOURS_PER_DAY;
	ASSERT_LE(days, 4);
	// 3 against 1: (3 + 1) / (1 + 1) > 1.
	EXPECT_FALSE(plan->IsSafeToEnter(army, Province(2)));
	// A friend of one regiment in 2: (1.5 + 1) / (2 + 1) <= 1.
	RaiseArmy(FRA, 2);
	EXPECT_TRUE(plan->IsSafeToEnter(army, Province(2)));
	// A second enemy army of three, also soon there: (3 + 1) / (2 + 1) > 1.
	CArmy* second = RaiseArmy(VAL, 4, {"line", "line", "line"});
	second->SetPath(Path({2}), true);
	EXPECT_FALSE(plan->IsSafeToEnter(army, Province(2)));
	// A move that checks its first step does not go; one that does not check goes.
	EXPECT_EQ(plan->MoveArmy(army, 2, false, true), CAIPlanDefend::MOVE_UNSAFE);
	EXPECT_EQ(m_Controller->GetOutboxSize(), 0u);
	EXPECT_EQ(plan->MoveArmy(army, 2, false, false), CAIAgent::MOVE_ORDERED);
	EXPECT_EQ(Posted(), std::vector<std::string>{"move_order"});
	// An army standing on water is always safe.
	CArmy* aboard = RaiseArmy(FRA, SEA);
	EXPECT_TRUE(plan->IsSafeToEnter(aboard, Province(2)));
}

// A siege is safe unless an enemy army of more than two regiments could break it: a human-led enemy's anywhere.
TEST_F(CAIPlanDefendScoreTest, ASiegeIsUnsafeWhileAHumanLedEnemyHasThreeRegimentsAnywhere)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	DeclareWar(FRA, VAL);
	PlayAs(VAL);
	EXPECT_TRUE(plan->IsSiegeSafe(*Province(4)));
	// Our own province is no siege.
	EXPECT_FALSE(plan->IsSiegeSafe(*Province(2)));
	CArmy* small = RaiseArmy(VAL, 5, {"line", "line"});
	EXPECT_TRUE(plan->IsSiegeSafe(*Province(4)));
	Delete(small);
	RaiseArmy(VAL, 5, {"line", "line", "line"});
	EXPECT_FALSE(plan->IsSiegeSafe(*Province(4)));
}

// With nothing cheaper than the bound, an army in its centre stays (0); elsewhere it goes to the centre.
TEST_F(CAIPlanDefendScoreTest, TheBestTargetOfAnArmyInItsCentreIsToStay)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 1);
	plan->AddArmy(army);
	float bound = 50000.0f;
	EXPECT_EQ(plan->FindBestTarget(army, bound), 0);
	EXPECT_FLOAT_EQ(bound, 50000.0f);
	CArmy* away = RaiseArmy(FRA, 2);
	plan->AddArmy(away);
	EXPECT_EQ(plan->FindBestTarget(away, bound), 1);
	EXPECT_FLOAT_EQ(bound, 0.0f);
	// The full bound: the centre, where the lead army stands, is the cheapest of the area.
	bound = 1000000.0f;
	EXPECT_EQ(plan->FindBestTarget(away, bound), 1);
	EXPECT_FLOAT_EQ(bound, 90001.0f);
}

// An enemy area is threatened while our strength around it is below twice the enemy's.
TEST_F(CAIPlanDefendScoreTest, AnEnemyAreaIsThreatenedUntilWeHaveTwiceItsStrength)
{
	CAIKing& king = StartKing();
	DeclareWar(FRA, VAL);
	Country(VAL)->AddArea(&m_Valdoria);
	king.Think();
	RaiseArmy(VAL, 4);
	RaiseArmy(FRA, 2);
	std::vector<CAIKing::SThreatenedArea> entries;
	king.CollectThreatenedAreas(-1, entries);
	ASSERT_EQ(entries.size(), 1u);
	EXPECT_EQ(entries[0].target, Province(4));
	EXPECT_EQ(entries[0].own, 1);
	EXPECT_EQ(entries[0].hostile, 1);
	// The area holds one province and borders our capital's: 1 + 100; Valdoria's capital lies in it: + 10.
	EXPECT_EQ(entries[0].score, 111);
	// A limit below the hostile strength skips the area.
	entries.clear();
	king.CollectThreatenedAreas(1, entries);
	EXPECT_EQ(entries.size(), 1u);
	RaiseArmy(VAL, 4);
	entries.clear();
	king.CollectThreatenedAreas(1, entries);
	EXPECT_TRUE(entries.empty());
	// Twice the enemy's strength: no entry.
	for (int army = 0; army < 3; ++army)
		RaiseArmy(FRA, 2);
	entries.clear();
	king.CollectThreatenedAreas(-1, entries);
	EXPECT_TRUE(entries.empty());
	Country(VAL)->ClearAreas();
}

// A quiet plan away from the trouble marches to the port of a threatened enemy area.
TEST_F(CAIPlanDefendScoreTest, AQuietPlanIsSentToAThreatenedEnemyArea)
{
	// Areas {1}, {2}, {4}, {5}: Ostmark, at war with us, lies beyond Valdoria, which lets us pass.
	CArea west;
	CArea ostmark;
	m_Home.Clear();
	m_Home.AddProvince(Province(2));
	Province(2)->SetArea(&m_Home);
	west.AddProvince(Province(1));
	Province(1)->SetArea(&west);
	Province(5)->GetTemplate()->SetPortSeaZone(SEA);
	Province(5)->CreatePort(5);
	ostmark.AddProvince(Province(5));
	Province(5)->SetArea(&ostmark);
	for (CArea* area : {&west, &m_Home, &m_Valdoria, &ostmark})
	{
		area->RebuildLinks();
		area->RebuildPorts();
	}
	Country(OST)->AddArea(&ostmark);
	DeclareWar(FRA, OST);
	CAIKing& king = StartKing();
	king.SetStrikeQuota(5);
	king.SetReplan();
	king.Tick();
	const std::vector<CAIPlanDefend*> plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 3u);
	CArmy* army = RaiseArmy(FRA, 1);
	plans[0]->AddArmy(army);
	ASSERT_TRUE(plans[0]->IsAreaQuiet());
	ASSERT_EQ(plans[0]->PickAreaProvince(&ostmark), Province(5));
	ASSERT_TRUE(plans[0]->CanMarchTo(Province(5)));
	king.Think();
	EXPECT_EQ(plans[0]->GetTarget(), 5);
	EXPECT_FALSE(plans[0]->IsTargetBySea());
	EXPECT_EQ(army->GetTarget(), 5);
	// A plan without armies is sent nowhere.
	EXPECT_EQ(plans[1]->GetTarget(), 0);
	Country(OST)->ClearAreas();
	Province(5)->SetArea(nullptr);
	Province(1)->SetArea(nullptr);
}

// A transfer that has not run two days after it was posted was refused: its sub-unit counts where it stands again.
TEST_F(CAIPlanDefendSplitTest, ARefusedTransferIsForgottenAfterTwoDays)
{
	CAIKing& king = StartKing();
	CArmy* from = RaiseArmy(FRA, 2, {"line", "line"});
	CArmy* to = RaiseArmy(FRA, 1);
	king.MoveSubUnit(to->GetPair(), from->GetSubUnits()[1]);
	EXPECT_EQ(king.CountStayingSubUnits(*from), 1);
	CGameState* state = CGameState::GetInstance();
	state->SetDate(CDate::FromString("1700.1.3"));
	king.Think();
	EXPECT_EQ(king.CountStayingSubUnits(*from), 1);
	state->SetDate(CDate::FromString("1700.1.4"));
	king.Think();
	EXPECT_EQ(king.CountStayingSubUnits(*from), 2);
}

// A strike army prefers enemy land: Valdoria's capital costs its base of 100 and 5 for the army next to it, times
// 0.7 for a capital; our own capital starts from 2100.
TEST_F(CAIPlanDefendScoreTest, AStrikeArmyPrefersEnemyLandAndWithdrawsAwayFromEnemies)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	CArmy* army = RaiseArmy(FRA, 2);
	plan->AddArmy(army);
	DeclareWar(FRA, VAL);
	EXPECT_FLOAT_EQ(plan->ScoreStrikeProvince(army, Province(4)), 105.0f * 0.7f);
	EXPECT_FLOAT_EQ(plan->ScoreStrikeProvince(army, Province(1)), 2105.0f * 0.7f * 0.8f);
	// Falling back: three enemy regiments make Valdoria no place to go; home is.
	RaiseArmy(VAL, 4, {"line", "line", "line"});
	int days = 0;
	EXPECT_EQ(plan->FindFallbackProvince(army, days, 100, true), Province(1));
	EXPECT_GE(days, 0);
	// Nothing within no days at all.
	days = 0;
	EXPECT_EQ(plan->FindFallbackProvince(army, days, -1, true), nullptr);
}

// Two plans whose armies each stand near the other's home swap them, and nothing else is balanced in that think.
TEST_F(CAIPlanDefendSplitTest, PlansSwapArmiesThatStandNearEachOthersHome)
{
	CArea areas[4];
	const int members[4] = {1, 2, 4, 5};
	for (int index = 0; index < 4; ++index)
	{
		areas[index].AddProvince(Province(members[index]));
		Province(members[index])->SetArea(&areas[index]);
	}
	for (CArea& area : areas)
		area.RebuildLinks();
	Country(FRA)->AddArea(&areas[0]);
	Country(FRA)->AddArea(&areas[1]);
	CAIKing& king = StartKing();
	king.SetStrikeQuota(5);
	king.SetReplan();
	king.Tick();
	const std::vector<CAIPlanDefend*> plans = king.GetDefendPlans();
	ASSERT_EQ(plans.size(), 3u);
	CAIPlanDefend* west = plans[0];
	CAIPlanDefend* east = plans[1];
	west->SetProvince(1);
	east->SetProvince(5);
	// West's army stands next to east's home, east's next to west's home.
	CArmy* westArmy = RaiseArmy(FRA, 4, {"line", "line"});
	CArmy* eastArmy = RaiseArmy(FRA, 2, {"line", "line"});
	west->AddArmy(westArmy);
	east->AddArmy(eastArmy);
	CArmy* spare = RaiseArmy(FRA, 1);
	king.AddArmy(spare);
	king.BalanceDefendPlans();
	EXPECT_EQ(westArmy->GetAgent(), east);
	EXPECT_EQ(eastArmy->GetAgent(), west);
	EXPECT_EQ(spare->GetAgent(), &king);
	Country(FRA)->ClearAreas();
	for (int province : members)
		Province(province)->SetArea(nullptr);
}

// Shipping needs a port and the country's transports; the places needed and usable come back.
TEST_F(CAIPlanDefendScoreTest, AnArmyShipsOnlyToAPortWithTransportsToCarryIt)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	plan->AddArmy(RaiseArmy(FRA, 1, {"line", "line", "line"}));
	int needed = -1;
	int usable = -1;
	EXPECT_FALSE(plan->CanShipTo(Province(4), needed, usable));
	EXPECT_EQ(needed, 0);
	EXPECT_EQ(usable, 0);
	RaiseNavy(FRA, {"transports"});
	EXPECT_FALSE(plan->CanShipTo(Province(2), needed, usable)) << "no port";
	// One transport squadron carries two of the three regiments; Valdoria's area borders our capital's.
	EXPECT_TRUE(plan->CanShipTo(Province(4), needed, usable));
	EXPECT_EQ(needed, 3);
	EXPECT_EQ(usable, 2);
	EXPECT_TRUE(plan->CanMarchTo(Province(4)));
}

// A plan gives no order that would be refused when it runs: an army held in a battle younger than its minimum days
// cannot march, an army that a merge of this pass takes away is gone before a later order runs, and a retreating
// army cannot be stopped.
TEST_F(CAIPlanDefendSplitTest, NoOrderIsGivenThatTheGameWouldRefuse)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	DeclareWar(FRA, VAL);
	CArmy* held = RaiseArmy(FRA, 2);
	CArmy* enemy = RaiseArmy(VAL, 2);
	plan->AddArmy(held);
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(held);
	battle.AddDefendingUnit(enemy);
	ASSERT_TRUE(held->IsHeldInBattle());
	EXPECT_EQ(plan->MoveArmy(held, 1, false, false), CAIAgent::MOVE_IMMOVABLE);
	EXPECT_TRUE(Posted().empty());
	EXPECT_FALSE(CAIAgent::HasAIDestination(*held));
	// Once the battle has lasted its minimum days the army may break away.
	battle.SetRound(NMilitary::MIN_COMBAT_DAYS + 1);
	EXPECT_EQ(plan->MoveArmy(held, 1, false, false), CAIAgent::MOVE_ORDERED);
	EXPECT_EQ(Posted(), std::vector<std::string>{"move_order"});
	battle.RemoveUnit(held);
	battle.RemoveUnit(enemy);

	CArmy* keeper = RaiseArmy(FRA, 1);
	CArmy* merged = RaiseArmy(FRA, 1);
	plan->AddArmy(keeper);
	plan->AddArmy(merged);
	CUnitList others;
	others.PushBack(merged);
	ASSERT_TRUE(king.MergeUnitsAt(keeper, &others, true));
	EXPECT_EQ(plan->MoveArmy(merged, 2, false, false), CAIAgent::MOVE_IMMOVABLE);
	plan->HaltArmy(merged);
	EXPECT_EQ(plan->MoveArmy(keeper, 2, false, false), CAIAgent::MOVE_ORDERED) << "the army that stays may go";
	EXPECT_EQ(Posted(), (std::vector<std::string>{"move_order", "merge_units", "move_order"}));

	merged->SetRetreating(true);
	plan->HaltArmy(merged);
	EXPECT_EQ(Count(Posted(), "cancel_movement"), 0);
	merged->SetRetreating(false);
	// What was posted runs.
	m_Controller->PostOutbox(m_Session);
	RunCommands();
	EXPECT_TRUE(m_Controller->GetRefusedCommands().empty());
	EXPECT_EQ(m_Session.GetRefusedCount(FindKeyword("move_order")), 0);
	FailPlans();
}

// An army heard arriving while the day runs may still move on, fight or be merged away before orders given then
// could run: the plan settles the arrival at its next tick, and forgets an army that is gone by then.
TEST_F(CAIPlanDefendSplitTest, AnArrivalHeardDuringTheDayIsSettledAtThePlansNextTick)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	CArmy* first = RaiseArmy(FRA, 2);
	plan->AddArmy(first);
	plan->Tick();
	m_Controller->PostOutbox(m_Session);
	RunCommands();
	ASSERT_GE(plan->GetCountdown(), 2) << "no think in the next tick";
	CArmy* second = RaiseArmy(FRA, 2);
	plan->AddArmy(second);
	plan->OnArmyMoved(second);
	plan->OnArmyMoved(second);
	EXPECT_TRUE(Posted().empty()) << "nothing is ordered while the day runs";
	plan->Tick();
	EXPECT_EQ(Posted(), std::vector<std::string>{"merge_units"});
	m_Controller->PostOutbox(m_Session);
	RunCommands();
	// One of the two is merged away: what is left is one army of both regiments.
	const std::vector<CUnit*> merged = OtherArmies({});
	ASSERT_EQ(merged.size(), 1u);
	EXPECT_EQ(merged[0]->GetNumSubUnits(), 2);

	CArmy* gone = RaiseArmy(FRA, 3);
	plan->AddArmy(gone);
	plan->OnArmyMoved(gone);
	CGameState::GetInstance()->RemoveUnit(gone);
	plan->Tick();
	EXPECT_TRUE(Posted().empty());
	EXPECT_TRUE(m_Controller->GetRefusedCommands().empty());
	FailPlans();
}

// A computer's army without regiments goes at the next day's update: the regiments of a split are posted as the
// new army is made, and reach it before that update.
TEST_F(CAIPlanDefendSplitTest, TheRegimentsOfASplitAreSentAsTheNewArmyIsMade)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 2);
	CArmy* army = RaiseArmy(FRA, 2, {"line", "horse", "militia", "train"});
	plan->AddArmy(army);
	ASSERT_TRUE(plan->TrimArmy(army, 2));
	m_Controller->PostOutbox(m_Session);
	RunCommands();
	const std::vector<CUnit*> made = OtherArmies({army});
	ASSERT_EQ(made.size(), 1u);
	EXPECT_EQ(made[0]->GetNumSubUnits(), 0);
	// No tick of the King between: the transfers were posted as the army was made.
	RunCommands();
	EXPECT_EQ(made[0]->GetNumSubUnits(), 2);
	EXPECT_EQ(army->GetNumSubUnits(), 2);
	EXPECT_TRUE(m_Controller->GetRefusedCommands().empty());
	EXPECT_EQ(m_Session.GetRefusedCount(FindKeyword("transfer_subunit")), 0);
	// Nothing is left for the King's tick to post.
	king.PostDeferredTransfers();
	EXPECT_TRUE(Posted().empty());
	FailPlans();
}

// Where an army shipped on an expedition lands: a port of a threatened enemy area whose defenders are weaker than it;
// none when no area is threatened or the port holds as many men as the army.
TEST_F(CAIPlanDefendScoreTest, AnExpeditionLandsInAPortOfAThreatenedAreaThatItOutnumbers)
{
	CAIKing& king = StartKing();
	CAIPlanDefend* plan = NewPlan(king, 1);
	// Our army on the coast at 1, the transports in the gulf; Valdoria's port 4 lies across it.
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line", "line", "line"});
	plan->AddArmy(army);
	CNavy* transports = RaiseNavy(FRA, {"transports", "transports"});
	transports->SetLocation(Province(SEA), false);
	EXPECT_EQ(plan->ChooseLandingProvince(army), 0) << "at peace nothing is threatened";
	DeclareWar(FRA, VAL);
	Country(VAL)->AddArea(&m_Valdoria);
	king.Think();
	// Three regiments against our four: the area is threatened (we are not twice as strong) and the port is weaker.
	RaiseArmy(VAL, 4, {"line", "line", "line"});
	EXPECT_EQ(plan->ChooseLandingProvince(army), 4);
	EXPECT_EQ(plan->ChooseLandingProvince(nullptr), 0);
	// As many men in the port as in the army: no landing there.
	RaiseArmy(VAL, 4);
	EXPECT_EQ(plan->ChooseLandingProvince(army), 0);
	Country(VAL)->ClearAreas();
}
