// The computer player's King: what its activation builds, the days it plans, the provinces it claims, the strays it
// sends home, and its broker of manpower, money and provinces between plans.
#include "../../support/ScriptTestWorld.h"

#include "ai/AIBuildingAgent.h"
#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A plan that holds manpower and provinces, with the priority given.
class CHoldingPlan : public CAIPlan
{
public:
	// The plan hooks itself into the King's tree, so a test only has to create it with new, and no
	// test deletes it. The priority is written after Activate, so the value the test passed is the
	// one in force when the broker compares plans.
	CHoldingPlan(CAIKing* king, float priority) : CAIPlan(king)
	{
		SetParent(king);
		king->AddChild(this);
		Activate();
		SetPriority(priority);
	}
	int GetType() const override { return PLAN_DEFEND; }
	float GetManpower() const override { return manpower; }
	void AddManpower(float amount) override { manpower += amount; }
	void SpendManpower(float amount) override { manpower -= amount; }
	float GetMoney() const override { return money; }
	void AddMoney(float amount) override { money += amount; }
	void SpendMoney(float amount) override { money -= amount; }
	CUnitList* GetArmies() override { return &armies; }
	bool AddArmy(CUnit* army) override
	{
		// The army goes through TakeUnit instead of being pushed onto the list directly, because
		// its agent has to change along with the list entry. The armies test checks both: the
		// agent becomes the plan and the plan's list grows to one.
		TakeUnit(army);
		return true;
	}
	void RemoveArmy(CUnit* army) override { armies.RemoveValue(army); }
	CList<CProvince*>* GetProvinces() override { return &provinces; }
	void AddProvince(CProvince* province) override { provinces.PushBack(province); }
	void RemoveProvince(CProvince* province) override { provinces.RemoveValue(province); }

	float manpower = 0.0f;
	float money = 0.0f;
	CUnitList armies;
	CList<CProvince*> provinces;
};

// A King that counts its defence plannings.
class CCountingKing : public CAIKing
{
public:
	using CAIKing::CAIKing;
	int plannings = 0;

protected:
	// Replaces the real planning, so Tick can be run on chosen dates and the only effect of a
	// planning day is the count.
	void PlanDefence() override { ++plannings; }
};
}

class CAIKingTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// Needs the database that the base SetUp has prepared. The date then starts every test on
		// the first of a month, which is day 0 in the planning rule.
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
	}

	bool Lists(CAIKing& king, int province) { return king.GetProvinces()->FindFrom(king.GetProvinces()->GetHead(), Province(province)) != nullptr; }
};

TEST_F(CAIKingTest, TheRebelsAndThePlaceholderGetNoTree)
{
	// Index 0 is given as a default-built tag. Both kings must refuse in Activate itself: they
	// stay inactive, get no child and leave no row in the event table.
	for (int index : {static_cast<int>(REB), 0})
	{
		CAIKing king(index == 0 ? CCountryTag() : Tag(index));
		king.Activate();
		EXPECT_FALSE(king.IsActive()) << index;
		EXPECT_TRUE(king.GetChildren().empty()) << index;
		EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_WAR_JOINED), 0) << index;
	}
	EXPECT_EQ(Province(6)->GetAIClaim(), nullptr);
}

TEST_F(CAIKingTest, ActivationClaimsTheLandAndMakesTheBuildingAgent)
{
	CAIKing king(Tag(FRA));
	king.Activate();
	EXPECT_TRUE(king.IsActive());
	// ASSERT rather than EXPECT, since the next line calls front(), which is undefined on an empty
	// container.
	ASSERT_EQ(king.GetChildren().size(), 1u);
	EXPECT_EQ(king.GetChildren().front(), static_cast<CAIAgent*>(king.GetBuildingAgent()));
	EXPECT_EQ(Province(1)->GetAIClaim(), &king);
	EXPECT_EQ(Province(2)->GetAIClaim(), &king);
	EXPECT_EQ(king.GetCountdown(), 1);
	EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_PROVINCE_OWNER_CHANGED), 1);
	king.Stop();
	EXPECT_FALSE(king.IsActive());
	// The event table is a singleton that outlives this King, so Stop has to take the row out
	// again, or later events would reach a destroyed object.
	EXPECT_EQ(CAIEventTable::GetInstance().GetCount(CAIEventTable::ROW_PROVINCE_OWNER_CHANGED), 0);
}

// Days count from 0: twice a month for most countries, three times in a 31-day month for multiples of 15.
TEST_F(CAIKingTest, DefenceIsPlannedWhenDayAndIndexDivideByFifteen)
{
	// The rule is that day plus index divides by 15: 5 + 10 = 15 plans, 6 + 10 = 16 does not.
	// Index 15 behaves like index 0, and index 1 gets day 14 and day 29 but not day 30, as 30 + 1
	// = 31.
	const struct
	{
		int day;
		int index;
		bool plans;
	} cases[] = {{0, 0, true}, {15, 0, true}, {30, 0, true}, {30, 15, true}, {14, 1, true}, {29, 1, true},
		{0, 1, false}, {30, 1, false}, {5, 10, true}, {6, 10, false}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIKing::IsDefencePlanningDay(c.day, c.index), c.plans) << c.day << " " << c.index;

	CCountingKing king(Tag(FRA));
	king.Activate();
	// Dates count from 1 and days from 0, so the 15th is day 14 and the 30th is day 29. The 14th
	// and the 31st are neighbours that give sums of 14 and 31 and must not plan.
	for (const char* date : {"1700.1.14", "1700.1.15", "1700.1.30", "1700.1.31"})
	{
		CGameState::GetInstance()->SetDate(CDate::FromString(date));
		king.Tick();
	}
	EXPECT_EQ(king.plannings, 2) << "days 14 and 29 for the country of index 1";
}

TEST_F(CAIKingTest, AGainedProvinceIsListedAndClaimedAtOnceAndALostOneDropped)
{
	CAIKing king(Tag(FRA));
	king.Activate();
	// The owner is changed first and the handler called afterwards with the previous owner, so the
	// King has to read the new owner from the province to tell a gain from a loss.
	Own(FRA, 4);
	king.OnProvinceOwnerChanged(Tag(VAL), Province(4));
	EXPECT_TRUE(Lists(king, 4));
	EXPECT_EQ(Province(4)->GetAIClaim(), &king);
	Own(GBR, 2);
	king.OnProvinceOwnerChanged(Tag(FRA), Province(2));
	EXPECT_FALSE(Lists(king, 2));
	EXPECT_TRUE(Lists(king, 1));
	king.Stop();
}

// Valdoria has no port: one idle navy is disbanded a Think, until the commands have run.
TEST_F(CAIKingTest, ACountryWithoutPortsDisbandsOneIdleNavyAThink)
{
	CAIController controller(Tag(VAL));
	Country(VAL)->SetAIController(&controller);
	controller.Start();
	std::vector<std::unique_ptr<CNavy>> navies;
	for (int i = 0; i < 2; ++i)
	{
		navies.push_back(std::make_unique<CNavy>());
		navies.back()->SetCountry(Tag(VAL));
		navies.back()->SetLocation(Province(SEA), false);
		Country(VAL)->AddUnit(navies.back().get());
	}
	CAIKing& king = *controller.GetCountryKing();
	// Commands only collect in the outbox here and never run, so both navies still belong to the
	// country at the second Think. The test counts the commands and does not check which navy each
	// one names.
	king.Think();
	EXPECT_EQ(controller.GetOutboxSize(), 1u);
	king.Think();
	EXPECT_EQ(controller.GetOutboxSize(), 2u);
	controller.Shutdown();
	// The country was given raw pointers while the vector owns the navies. They must be unlinked
	// before the vector goes out of scope, or the country would keep dangling pointers; the same
	// holds for the controller, which is a local.
	for (const auto& navy : navies)
		Country(VAL)->RemoveUnit(navy.get());
	Country(VAL)->SetAIController(nullptr);
}

// An army that must leave where it stands and has no way home is disbanded, one a Think.
TEST_F(CAIKingTest, AStrayArmyWithoutAWayHomeIsDisbanded)
{
	CAIController controller(Tag(FRA));
	Country(FRA)->SetAIController(&controller);
	controller.Start();
	std::vector<std::unique_ptr<CArmy>> armies;
	for (int i = 0; i < 2; ++i)
	{
		armies.push_back(std::make_unique<CArmy>());
		armies.back()->SetCountry(Tag(FRA));
		armies.back()->SetLocation(Province(5), false);
		armies.back()->InsertSubUnits({new CSubUnit()}, CUnit::FLANK_CENTRE);
		armies.back()->SetLeaving(true);
		Country(FRA)->AddUnit(armies.back().get());
	}
	controller.GetCountryKing()->Think();
	// Both armies qualify, so a single command shows the limit of one a Think.
	EXPECT_EQ(controller.GetOutboxSize(), 1u);
	// The armies are declared after the controller and so are destroyed before it. Shutting it
	// down here ends its work while they still exist.
	controller.Shutdown();
	for (const auto& army : armies)
		Country(FRA)->RemoveUnit(army.get());
	Country(FRA)->SetAIController(nullptr);
}

// The broker

// A plan takes from a holder only when its priority is higher by more than 0.1.
TEST_F(CAIKingTest, APlanTakesManpowerOnlyFromHoldersMoreThanATenthBelowIt)
{
	// The 1.1 case sits exactly on the limit and depends on how the comparison is written: in
	// single precision 1.0 + 0.1 rounds to the same float as 1.1, so it is not higher, whereas 1.1
	// - 1.0 comes out slightly above 0.1.
	const struct
	{
		float priority;
		float taken;
	} cases[] = {{1.1f, 0.0f}, {1.05f, 0.0f}, {1.2f, 20.0f}};
	for (const auto& c : cases)
	{
		CAIKing king(Tag(FRA));
		king.Activate();
		auto* holder = new CHoldingPlan(&king, 1.0f);
		holder->manpower = 50.0f;
		// The manpower field was set directly, so the plan is entered as a holder by hand. The
		// King has no stock of his own here, so the 20 can only come out of the holder's 50,
		// leaving 30.
		king.AddHolder(CAIRequest::KIND_MANPOWER, holder);
		auto* asking = new CHoldingPlan(&king, c.priority);
		king.RequestManpower(asking, 20.0f);
		king.DistributeResource(CAIRequest::KIND_MANPOWER);
		EXPECT_FLOAT_EQ(asking->manpower, c.taken) << c.priority;
		EXPECT_FLOAT_EQ(holder->manpower, 50.0f - c.taken) << c.priority;
		// The holder that gave asks for as much again.
		EXPECT_EQ(holder->GetRequest(CAIRequest::KIND_MANPOWER) != nullptr, c.taken > 0.0f) << c.priority;
		king.Stop();
	}
}

TEST_F(CAIKingTest, TheRequestOfAPlanThatStoppedIsDeletedUnfilled)
{
	CAIKing king(Tag(FRA));
	king.Activate();
	king.AddMoney(100.0f);
	auto* plan = new CHoldingPlan(&king, 5.0f);
	king.RequestMoney(plan, 10.0f);
	EXPECT_TRUE(king.IsPending(CAIRequest::KIND_MONEY));
	// The plan is stopped while its request is pending. Stop must not free the plan, as its
	// request and money are still read below, and the King's 100 would have covered the 10 asked,
	// so only the stop explains why nothing is paid.
	plan->Stop();
	king.DistributeResource(CAIRequest::KIND_MONEY);
	EXPECT_TRUE(king.GetQueue(CAIRequest::KIND_MONEY).empty());
	EXPECT_EQ(plan->GetRequest(CAIRequest::KIND_MONEY), nullptr);
	EXPECT_FLOAT_EQ(plan->money, 0.0f);
	EXPECT_FLOAT_EQ(king.GetMoney(), 100.0f);
	king.Stop();
}

TEST_F(CAIKingTest, RequestsAreFilledByPriorityAndManpowerIsCappedByTheCountrys)
{
	Country(FRA)->SetManpower(CFixedPoint(30));
	CAIKing king(Tag(FRA));
	king.Activate();
	king.AddManpower(100.0f);
	EXPECT_FLOAT_EQ(king.GetManpower(), 30.0f);
	auto* low = new CHoldingPlan(&king, 1.0f);
	auto* high = new CHoldingPlan(&king, 3.0f);
	king.RequestManpower(low, 20.0f);
	king.RequestManpower(high, 20.0f);
	// The higher plan asked second yet stands first, so the queue is ordered by priority and not
	// by arrival.
	ASSERT_EQ(king.GetQueue(CAIRequest::KIND_MANPOWER).front()->GetPlan(), high);
	king.DistributeResource(CAIRequest::KIND_MANPOWER);
	EXPECT_FLOAT_EQ(high->manpower, 20.0f);
	EXPECT_FLOAT_EQ(low->manpower, 10.0f);
	// Of the 30 available the first plan takes 20 and the second gets the remaining 10. A
	// part-filled request stays open for what is still missing, 20 - 10 = 10.
	EXPECT_FLOAT_EQ(low->GetRequest(CAIRequest::KIND_MANPOWER)->GetAmount(), 10.0f);
	king.Stop();
}

// Without a map every province lies at the same distance: the earlier one of the King's list is handed over.
TEST_F(CAIKingTest, OfTwoProvincesAtEqualCostTheEarlierIsHandedOver)
{
	CAIKing king(Tag(FRA));
	king.Activate();
	auto* plan = new CHoldingPlan(&king, 2.0f);
	// The province passed does not name the one to be handed over: the plan passes 2 and receives
	// 1.
	king.RequestProvince(plan, Province(2));
	king.DistributeResource(CAIRequest::KIND_PROVINCES);
	ASSERT_EQ(plan->provinces.GetCount(), 1);
	EXPECT_EQ(*plan->provinces.begin(), Province(1));
	EXPECT_EQ(Province(1)->GetAIClaim(), plan);
	// The broker enters the receiving plan as a holder by itself, so provinces it was given can be
	// found again for later requests.
	EXPECT_EQ(king.GetHolders(CAIRequest::KIND_PROVINCES), std::vector<CAIPlan*>{plan});
	EXPECT_TRUE(king.GetQueue(CAIRequest::KIND_PROVINCES).empty());
	king.Stop();
	EXPECT_TRUE(king.GetHolders(CAIRequest::KIND_PROVINCES).empty());
}

// The King's own armies go to a plan that asks for them; one that nobody held is only taken by the King first.
TEST_F(CAIKingTest, APlanAskingForArmiesGetsTheKingsArmies)
{
	// Declared before the King so that they are destroyed after him, since he and the plan keep
	// pointers to them.
	CArmy held;
	CArmy loose;
	for (CArmy* army : {&held, &loose})
	{
		army->SetCountry(Tag(FRA));
		army->SetLocation(Province(2), false);
		army->InsertSubUnits({new CSubUnit()}, CUnit::FLANK_CENTRE);
	}
	Country(FRA)->AddUnit(&held);
	CAIKing king(Tag(FRA));
	king.Activate();
	ASSERT_EQ(held.GetAgent(), &king);
	// Added only after activation, so the King has not taken this army yet when the request is
	// made.
	Country(FRA)->AddUnit(&loose);
	auto* plan = new CHoldingPlan(&king, 5.0f);
	king.RequestArmies(plan, 10.0f, Province(1));
	king.DistributeResource(CAIRequest::KIND_ARMIES);
	EXPECT_EQ(held.GetAgent(), plan);
	EXPECT_EQ(loose.GetAgent(), &king) << "not a candidate the first time";
	EXPECT_EQ(king.GetArmies()->FindFrom(king.GetArmies()->GetHead(), &held), nullptr);
	EXPECT_EQ(plan->armies.GetCount(), 1);
	king.Stop();
	Country(FRA)->RemoveUnit(&held);
	Country(FRA)->RemoveUnit(&loose);
}

// Services

// A transfer only posts its command: the sub-unit stays in its unit on every machine until the command runs, and the
// AI counts it as gone meanwhile.
TEST_F(CAIKingTest, AMovedSubUnitStaysUntilItsTransferRunsAndCountsAsLeaving)
{
	InitIds(0, 1);
	CAIController controller(Tag(FRA));
	Country(FRA)->SetAIController(&controller);
	controller.Start();
	CArmy from;
	// The transfer names its target by id pair, so these units need real ids, which is why the id
	// registry is set up first and shut down at the end.
	from.Create(CGameState::GetInstance()->NewUnitId());
	from.SetCountry(Tag(FRA));
	CArmy to;
	to.Create(CGameState::GetInstance()->NewUnitId());
	to.SetCountry(Tag(FRA));
	from.InsertSubUnits({new CSubUnit(), new CSubUnit()}, CUnit::FLANK_CENTRE);
	CSubUnit* moving = from.GetSubUnits()[0];
	CAIKing& king = *controller.GetCountryKing();
	king.MoveSubUnit(to.GetPair(), moving);
	EXPECT_EQ(controller.GetOutboxSize(), 1u);
	EXPECT_EQ(from.GetNumSubUnits(), 2);
	EXPECT_TRUE(king.IsLeaving(moving));
	EXPECT_EQ(king.CountStayingSubUnits(from), 1);
	// Stands in for running the command. The count for the old unit is 1 before and after: first
	// because the leaving sub-unit is left out, then because it is no longer in that unit.
	to.AddSubUnit(moving, CUnit::FLANK_CENTRE);
	EXPECT_FALSE(king.IsLeaving(moving)) << "the command ran";
	EXPECT_EQ(king.CountStayingSubUnits(from), 1);
	controller.Shutdown();
	Country(FRA)->SetAIController(nullptr);
	ShutdownIds();
}

TEST_F(CAIKingTest, RegimentsNeededAreNeverOneOrTwoFromTheForcesCounted)
{
	// The figures fit the larger of hostile and atWar less friendly, raised to 3 if above zero: 8
	// - 6 = 2 gives 3, and 9 - 2 = 7 beats 2. With nothing left to face, a hostile owner still
	// costs 1, as in the last case, where 1 - 4 is below zero.
	const struct
	{
		float hostile;
		float atWar;
		float friendly;
		bool ownerHostile;
		int needed;
	} cases[] = {{0, 0, 0, false, 0}, {0, 0, 0, true, 1}, {1, 0, 0, false, 3}, {2.4f, 0, 0, true, 3},
		{0, 2.6f, 0, false, 3}, {0, 8, 6, false, 3}, {4, 0, 0, false, 4}, {2, 9, 2, false, 7}, {0, 1, 4, true, 1}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIKing::RegimentsFromForces(c.hostile, c.atWar, c.friendly, c.ownerHostile), c.needed)
			<< c.hostile << " " << c.atWar << " " << c.friendly;
	// This King is never activated; the estimate works without his tree and returns 0 when the
	// province has no supply area.
	CAIKing king(Tag(FRA));
	EXPECT_EQ(king.EstimateRegimentsNeeded(*Province(1)), 0) << "no supply area";
}
