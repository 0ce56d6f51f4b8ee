// The Admiral: its home ports, moves, attacks, retreats and balancing; its blockade and patrol plans, their routes
// and squadrons. Commands are read from the country's outbox.
#include "../military/MovementWorld.h"

#include "ai/AIAdmiral.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPatrolRoute.h"
#include "ai/AIPlanBlockade.h"
#include "ai/AIPlanNavalPatrol.h"
#include "map/Area.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CAIAdmiralTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		InitIds(0, 1);
	}

	void TearDown() override
	{
		for (auto& controller : m_Controllers)
		{
			controller->Shutdown();
			Country(controller->GetCountryTag().GetIndex())->SetAIController(nullptr);
		}
		m_Controllers.clear();
		ShutdownIds();
		CMovementWorld::TearDown();
	}

	// The country comes under the computer; its King and Admiral are active.
	CAIAdmiral& Admiral(int country)
	{
		m_Controllers.push_back(std::make_unique<CAIController>(Tag(country)));
		CAIController& controller = *m_Controllers.back();
		Country(country)->SetAIController(&controller);
		controller.Start();
		// Posting the empty outbox fills the pool of unit ids, as the day's pass does.
		controller.PostOutbox(m_Session);
		return *controller.GetCountryKing()->GetAdmiral();
	}

	CAIController& Controller(int country) const
	{
		for (const auto& controller : m_Controllers)
		{
			if (controller->GetCountryTag().GetIndex() == country)
				return *controller;
		}
		return *m_Controllers.front();
	}

	// The keywords of the commands the country has posted, in order.
	std::vector<std::string> Posted(int country) const
	{
		std::vector<std::string> keywords;
		for (const auto& command : Controller(country).GetOutbox())
			keywords.push_back(GetKeywordText(command->GetType()));
		return keywords;
	}

	static int Count(const std::vector<std::string>& keywords, const std::string& keyword)
	{
		return static_cast<int>(std::count(keywords.begin(), keywords.end(), keyword));
	}

	CNavy* Fleet(int country, int province, const std::vector<const char*>& ships)
	{
		CNavy* navy = RaiseUnit<CNavy>(*Country(country), *At(province), ships, "Fleet");
		// Crews at the country's full naval morale, at least 1.
		const CFixedPoint morale = std::max(Country(country)->GetNavalMorale(), CFixedPoint(1));
		for (CSubUnit* ship : navy->GetSubUnits())
			ship->SetMorale(morale);
		return navy;
	}

	static void SetShipStrength(CUnit& navy, int ship, float strength)
	{
		navy.GetSubUnits()[ship]->SetStrength(CFixedPoint::FromRaw(static_cast<std::int32_t>(strength * 1000.0f + 0.5f)));
	}

	std::vector<std::unique_ptr<CAIController>> m_Controllers;
};

TEST_F(CAIAdmiralTest, TheKingMakesTheAdmiralAndGivesItTheNavies)
{
	CNavy* navy = Fleet(FRA, SEA, {"liners"});
	CAIAdmiral& admiral = Admiral(FRA);
	EXPECT_TRUE(admiral.IsActive());
	EXPECT_TRUE(admiral.IsAdmiral());
	EXPECT_EQ(admiral.GetName(), "Admiral");
	EXPECT_EQ(navy->GetAgent(), &admiral);
	EXPECT_EQ(admiral.GetNavies()->GetCount(), 1);
	EXPECT_EQ(admiral.GetHomePorts(), std::vector<int>{1}) << "the capital is the first base";
}

// A country without a port disbands every navy the Admiral holds and thinks again after 30 ticks.
TEST_F(CAIAdmiralTest, ACountryWithoutPortsDisbandsItsNavies)
{
	Fleet(OST, SEA, {"liners"});
	Fleet(OST, OPEN_SEA, {"frigates"});
	CAIAdmiral& admiral = Admiral(OST);
	ASSERT_EQ(admiral.GetNavies()->GetCount(), 2);
	admiral.Think();
	EXPECT_EQ(Posted(OST), (std::vector<std::string>{"disband_unit", "disband_unit"}));
	EXPECT_EQ(admiral.GetCountdown(), 30);
}

TEST_F(CAIAdmiralTest, HomePortsMovesRetreatsAndBalancing)
{
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* navy = Fleet(FRA, SEA, {"liners"});
	admiral.AddNavy(navy);

	// One home port is the nearest whatever the navy's place.
	admiral.SetHomePorts({1});
	EXPECT_EQ(admiral.GetNearestHomePort(*navy, false), 1);
	admiral.SetHomePorts({});
	EXPECT_EQ(admiral.GetNearestHomePort(*navy, false), 1) << "callers check first";

	// Moving to where it stands clears the destination; the cancel is posted only when there was one.
	CAIAgent::SetAIDestination(*navy, 1);
	EXPECT_EQ(admiral.MoveNavySafely(navy, Province(SEA)), CAIAgent::MOVE_ARRIVED);
	EXPECT_FALSE(CAIAgent::HasAIDestination(*navy));
	EXPECT_EQ(admiral.MoveNavySafely(navy, Province(SEA)), CAIAgent::MOVE_ARRIVED);
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"cancel_movement"});

	// Balancing: nothing with fewer than two ports or at war; at peace the surplus sails.
	Own(FRA, 4);
	CNavy* crowded = Fleet(FRA, 1, {"liners", "liners", "liners", "liners", "liners", "liners"});
	admiral.AddNavy(crowded);
	const std::size_t before = Controller(FRA).GetOutboxSize();
	admiral.SetHomePorts({1});
	admiral.BalanceHomePorts();
	EXPECT_EQ(Controller(FRA).GetOutboxSize(), before);
	admiral.SetHomePorts({1, 4});
	DeclareWar(FRA, VAL);
	admiral.BalanceHomePorts();
	EXPECT_EQ(Controller(FRA).GetOutboxSize(), before) << "at war";
	Country(FRA)->SetAtWar(false);
	admiral.BalanceHomePorts();
	const std::vector<std::string> balanced = Posted(FRA);
	EXPECT_EQ(Count(balanced, "create_unit"), 1);
	// The five that stay move into the new navy as it is made.
	EXPECT_EQ(Controller(FRA).GetCountryKing()->CountStayingSubUnits(*crowded), 1) << "one liner sails, five stay";
}

// Two ports are connected through their sea zones: a land province without a port, or a lake between, cuts them off.
TEST_F(CAIAdmiralTest, PortsAreConnectedUnlessALakeOrALandlockedProvinceLiesBetween)
{
	const struct
	{
		int from;
		int to;
		bool lake;
		bool connected;
	} cases[] = {{1, 4, false, true}, {1, OPEN_SEA, false, true}, {SEA, OPEN_SEA, false, true}, {2, 1, false, false},
		{1, 2, false, false}, {1, 4, true, false}, {OPEN_SEA, 1, true, false}};
	for (const auto& c : cases)
	{
		Province(SEA)->GetTemplate()->SetLake(c.lake);
		EXPECT_EQ(CAIAgent::ArePortsConnected(*At(c.from), c.to), c.connected) << c.from << " to " << c.to << " " << c.lake;
	}
	Province(SEA)->GetTemplate()->SetLake(false);
}

// The idle navies lying in a home port are ordered to merge, once; a navy on its way somewhere is left out.
TEST_F(CAIAdmiralTest, IdleNaviesInAHomePortMerge)
{
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* sailing = Fleet(FRA, 1, {"frigates"});
	for (CNavy* navy : {Fleet(FRA, 1, {"liners"}), Fleet(FRA, 1, {"frigates"}), sailing})
		admiral.AddNavy(navy);
	CAIAgent::SetAIDestination(*sailing, SEA);
	admiral.SetHomePorts({1});
	admiral.MergeNaviesInHomePorts();
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"merge_units"});
	EXPECT_EQ(admiral.GetNavies()->GetCount(), 3) << "the navies leave when the merge has run";
}

// A navy whose ships are gone is neither sent anywhere nor merged; it is disbanded at the end of the pass when it lies
// in port, and left at sea to its own day's step, which disbands it there.
TEST_F(CAIAdmiralTest, AShiplessNavyIsOnlyDisbandedAndOnlyInPort)
{
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* inPort = Fleet(FRA, 1, {"frigates"});
	CNavy* atSea = Fleet(FRA, SEA, {"frigates"});
	for (CNavy* navy : {Fleet(FRA, 1, {"liners", "liners", "liners"}), inPort, atSea})
		admiral.AddNavy(navy);
	for (CNavy* navy : {inPort, atSea})
	{
		CSubUnit* ship = navy->GetSubUnits().front();
		navy->RemoveSubUnit(ship);
		delete ship;
	}
	EXPECT_EQ(admiral.MoveNavySafely(atSea, Province(1)), CAIAgent::MOVE_IMMOVABLE);
	EXPECT_EQ(admiral.MoveNavy(inPort, SEA), CAIAgent::MOVE_IMMOVABLE);
	admiral.SetHomePorts({1});
	admiral.MergeNaviesInHomePorts();
	EXPECT_TRUE(Posted(FRA).empty()) << "one navy with ships is left in port";
	admiral.Think();
	const std::vector<std::string> posted = Posted(FRA);
	EXPECT_EQ(Count(posted, "disband_unit"), 1);
	EXPECT_EQ(Count(posted, "move_order"), 0);
}

// Only neighbours with a positive score are chosen: Valdoria's own port scores 150; for Ostmark both coasts score
// 0, and the nearest province it controls is no harbour, so it stays.
TEST_F(CAIAdmiralTest, ARetreatNeverChoosesANeighbourScoringNothing)
{
	CArea area;
	area.AddProvince(Province(5));
	Province(5)->SetArea(&area);
	Country(OST)->SetCapital(5);
	const struct
	{
		int country;
		int expected;
	} cases[] = {{VAL, 4}, {OST, 0}};
	for (const auto& c : cases)
	{
		CAIAdmiral& admiral = Admiral(c.country);
		CNavy* navy = Fleet(c.country, SEA, {"frigates"});
		admiral.AddNavy(navy);
		admiral.RetreatNavy(navy);
		EXPECT_EQ(CAIAgent::GetAIDestination(*navy), c.expected == 0 ? nullptr : Province(c.expected)) << c.country;
		EXPECT_EQ(Controller(c.country).GetOutboxSize(), c.expected == 0 ? 0u : 1u) << c.country;
	}
	Province(5)->SetArea(nullptr);
}

// An enemy fleet with troops off an own port is attacked before a fleet without.
TEST_F(CAIAdmiralTest, AFleetCarryingTroopsIsAttackedFirst)
{
	DeclareWar(FRA, VAL);
	CNavy* carrier = Fleet(VAL, SEA, {"transports"});
	CArmy* troops = RaiseArmy(VAL, 4);
	carrier->AddArmy(troops);
	Fleet(VAL, OPEN_SEA, {"frigates"});
	Country(FRA)->UpdateWarState();
	Country(FRA)->SetAtWar(true);
	ASSERT_EQ(Country(FRA)->GetEnemies().size(), 1u);
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* navy = Fleet(FRA, 1, {"liners", "liners", "liners"});
	admiral.AddNavy(navy);
	admiral.SetHomePorts({1});
	admiral.DefendHomeWaters();
	EXPECT_EQ(CAIAgent::GetAIDestination(*navy), Province(SEA));
	const std::vector<std::string> posted = Posted(FRA);
	EXPECT_EQ(Count(posted, "create_unit"), 1) << "the spare ships stay behind";
	EXPECT_EQ(Count(posted, "move_order"), 1);
}

// An army about to cross a strait, ours or the enemy's, draws the nearest free navy into the strait's waters; one
// moving elsewhere draws none.
TEST_F(CAIAdmiralTest, ANavyGuardsTheStraitAnArmyIsAboutToCross)
{
	Link(1, 4, CFixedPoint(1), CAdjacency::KIND_SEA_CROSSING, SEA);
	DeclareWar(FRA, VAL);
	CNavy* navy = Fleet(FRA, OPEN_SEA, {"liners"});
	CAIAdmiral& admiral = Admiral(FRA);
	ASSERT_EQ(navy->GetAgent(), &admiral);
	CArmy* marching = RaiseArmy(VAL, 4);
	marching->SetPath(Path({2}), true);
	admiral.InterceptCrossing(4, 1, SEA);
	EXPECT_TRUE(admiral.GetInterceptList().empty());
	EXPECT_TRUE(Posted(FRA).empty());

	marching->SetPath(Path({1}), true);
	admiral.InterceptCrossing(4, 1, SEA);
	EXPECT_EQ(admiral.GetInterceptList(), std::vector<int>{SEA});
	EXPECT_EQ(CAIAgent::GetAIDestination(*navy), Province(SEA));
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"move_order"});

	// The navy bound there already guards the strait for our own crossing too.
	CArmy* ours = RaiseArmy(FRA, 1);
	ours->SetPath(Path({4}), true);
	admiral.InterceptCrossing(1, 4, SEA);
	EXPECT_EQ(admiral.GetInterceptList(), std::vector<int>{SEA});
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"move_order"});
}

TEST_F(CAIAdmiralTest, TransportsAreGivenUntilTheCapacityIsMet)
{
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* warships = Fleet(FRA, 1, {"liners"});
	CNavy* first = Fleet(FRA, 1, {"transports"});
	CNavy* second = Fleet(FRA, 1, {"transports"});
	for (CNavy* navy : {warships, first, second})
		admiral.AddNavy(navy);
	CAIAdmiral receiver(Controller(FRA).GetCountryKing());
	receiver.Activate();
	const int capacity = first->GetTransportCapacity();
	ASSERT_GT(capacity, 0);
	EXPECT_EQ(admiral.GiveTransports(&receiver, 1), capacity);
	EXPECT_EQ(first->GetAgent(), &receiver);
	EXPECT_EQ(second->GetAgent(), &admiral);
	EXPECT_EQ(warships->GetAgent(), &admiral);
	receiver.Stop();
}

// Naval plans

TEST_F(CAIAdmiralTest, BlockadeSquadronsHoldWhileFitAndAtWar)
{
	const struct
	{
		int ships;
		float morale;
		float strength;
		bool fit;
	} cases[] = {{4, 1.0f, 1.31f, false}, {4, 1.0f, 1.32f, true}, {4, 0.74f, 4.0f, false}, {4, 0.75f, 4.0f, true}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIPlanBlockade::IsFit(c.ships, c.morale, c.strength), c.fit) << c.strength << " " << c.morale;

	// At peace the plan first sends its idle navies to the target, then fails and hands them back.
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* navy = Fleet(FRA, OPEN_SEA, {"liners", "liners"});
	admiral.AddNavy(navy);
	auto* plan = new CAIPlanBlockade(Controller(FRA).GetCountryKing());
	plan->SetParent(&admiral);
	plan->SetTarget(Province(SEA));
	plan->Activate();
	admiral.AddChild(plan);
	plan->AddNavy(navy);
	EXPECT_EQ(navy->GetAgent(), plan);
	plan->Think();
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"move_order"});
	EXPECT_TRUE(plan->HasFailed());
	EXPECT_EQ(navy->GetAgent(), &admiral);
}

TEST_F(CAIAdmiralTest, PatrolRoutesAreChainsOfNeighbours)
{
	Admiral(FRA);
	CAIPlanNavalPatrol patrol(Controller(FRA).GetCountryKing());
	// 1 - 2 - 4 and 1 - 7 - 4 close a ring: the order stays.
	patrol.SetRoute({2, 1, 7, 4});
	EXPECT_EQ(patrol.GetRoute(), (std::vector<int>{2, 1, 7, 4}));
	// Only 1 - 2 and 2 - 4 touch: either order starts at the end 1.
	patrol.SetRoute({1, 2, 4});
	EXPECT_EQ(patrol.GetRoute(), (std::vector<int>{1, 2, 4}));
	patrol.SetRoute({2, 1, 4});
	EXPECT_EQ(patrol.GetRoute(), (std::vector<int>{1, 2, 4}));
	EXPECT_TRUE(patrol.HasSameRoute({4, 2, 1}));
	EXPECT_FALSE(patrol.HasSameRoute({4, 2}));
	// A province that touches none of the chain stays out.
	patrol.SetRoute({1, 2, 8});
	EXPECT_EQ(patrol.GetRoute(), (std::vector<int>{1, 2}));
}

TEST_F(CAIAdmiralTest, PatrolNaviesRepairInPortAndLeaveTheSeaWhenBattered)
{
	CArea area;
	area.AddProvince(Province(1));
	Province(1)->SetArea(&area);
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* inPort = Fleet(FRA, 1, {"liners", "liners"});
	CNavy* atSea = Fleet(FRA, OPEN_SEA, {"liners", "liners"});
	inPort->SetIntercepting(true);
	auto* plan = new CAIPlanNavalPatrol(Controller(FRA).GetCountryKing());
	plan->SetParent(&admiral);
	plan->SetRoute({SEA, OPEN_SEA});
	plan->SetTarget(Province(SEA));
	plan->Activate();
	admiral.AddChild(plan);
	plan->AddNavy(inPort);
	EXPECT_TRUE(Posted(FRA).empty()) << "already intercepting";
	plan->AddNavy(atSea);
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"intercepting"});

	SetShipStrength(*inPort, 1, 0.98f);
	SetShipStrength(*atSea, 0, 0.49f);
	plan->Think();
	EXPECT_EQ(Posted(FRA), (std::vector<std::string>{"intercepting", "move_order"})) << "only the battered one sails";
	EXPECT_EQ(plan->GetCountdown(), 2);
	Province(1)->SetArea(nullptr);
}

// Blockade and patrol selection

class CAIAdmiralRouteTest : public CAIAdmiralTest
{
protected:
	void TearDown() override
	{
		CAIAdmiralTest::TearDown();
		m_Seas.clear();
		m_SeaTemplates.clear();
	}

	// Sea provinces 10 and up, after the open sea.
	void AddSeas(int count)
	{
		CGameState* state = CGameState::GetInstance();
		std::vector<CProvince*> provinces = state->GetProvinces();
		for (int i = 0; i < count; ++i)
		{
			const int id = OPEN_SEA + 1 + i;
			m_SeaTemplates.push_back(std::make_unique<CProvinceTemplate>(id, 0, false));
			m_Seas.push_back(std::make_unique<CProvince>(id, m_SeaTemplates.back().get()));
			provinces.push_back(m_Seas.back().get());
		}
		state->SetProvinces(provinces);
	}

	CProvince* Sea(int id) const { return CGameState::GetInstance()->FindProvince(id); }

	void LinkSeas(int a, int b)
	{
		CAdjacency there = Border(CAdjacency::KIND_ORDINARY, b);
		CAdjacency back = Border(CAdjacency::KIND_ORDINARY, a);
		Sea(a)->GetTemplate()->AddAdjacency(there);
		Sea(b)->GetTemplate()->AddAdjacency(back);
	}

	// The land province gets its port on the sea province.
	void PortOn(int land, int sea)
	{
		Province(land)->GetTemplate()->SetPortSeaZone(sea);
		Province(land)->CreatePort(land);
		LinkSeas(land, sea);
	}

	static std::vector<std::vector<int>> Routes(const CAIAdmiral& admiral)
	{
		std::vector<std::vector<int>> routes;
		for (const auto& route : admiral.GetPatrolRoutes())
			routes.push_back(route->provinces);
		return routes;
	}

	std::vector<std::unique_ptr<CProvinceTemplate>> m_SeaTemplates;
	std::vector<std::unique_ptr<CProvince>> m_Seas;
};

// 7 has no own sea beside it and takes its best neighbour 9; the lone 10 touches 9 and joins that route.
TEST_F(CAIAdmiralRouteTest, ALoneSeaJoinsAnEarlierShortRouteItTouches)
{
	AddSeas(1);
	Own(FRA, 8);
	PortOn(8, 10);
	LinkSeas(9, 10);
	CAIAdmiral& admiral = Admiral(FRA);
	admiral.BuildPatrolRoutes();
	EXPECT_EQ(Routes(admiral), (std::vector<std::vector<int>>{{SEA, OPEN_SEA, 10}}));
	EXPECT_EQ(admiral.GetPatrolRoutes().front()->score, 2.0f) << "the ports of 1 and 8";
}

// 7 takes 9; 11 and 10 form their own route; the two short ones touch at 9 - 11, and the later one takes the earlier.
TEST_F(CAIAdmiralRouteTest, TwoShortTouchingRoutesMergeIntoTheLater)
{
	AddSeas(2);
	Own(FRA, 8);
	PortOn(2, 11);
	PortOn(8, 10);
	LinkSeas(10, 11);
	LinkSeas(9, 11);
	CAIAdmiral& admiral = Admiral(FRA);
	admiral.BuildPatrolRoutes();
	EXPECT_EQ(Routes(admiral), (std::vector<std::vector<int>>{{11, 10, SEA, OPEN_SEA}}));
}

TEST_F(CAIAdmiralTest, QuotaCandidatesAndPlans)
{
	Province(4)->SetBaseTax(CFixedPoint(5), false);
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* navy = Fleet(FRA, 1, {"liners", "liners", "liners", "liners"});
	admiral.AddNavy(navy);
	admiral.SetHomePorts({1});

	// At peace there are no candidates and no quota.
	admiral.BuildBlockadeCandidates();
	admiral.UpdateBlockadeQuota();
	EXPECT_TRUE(admiral.GetBlockadeCandidates().empty());
	EXPECT_EQ(admiral.GetBlockadeQuota(), 0);

	DeclareWar(FRA, VAL);
	admiral.BuildBlockadeCandidates();
	ASSERT_EQ(admiral.GetBlockadeCandidates().size(), 1u);
	EXPECT_EQ(admiral.GetBlockadeCandidates().front().province, SEA);
	EXPECT_EQ(admiral.GetBlockadeCandidates().front().score, 5.0f) << "the base tax of Valdoria's port";
	admiral.UpdateBlockadeQuota();
	EXPECT_EQ(admiral.GetBlockadeQuota(), 1);
	EXPECT_EQ(admiral.GetOwnBigShips(), 4);

	// A targeted candidate gets no second plan.
	admiral.SetBlockadeQuota(2);
	admiral.CreateBlockadePlans();
	ASSERT_EQ(admiral.GetChildren().size(), 1u);
	EXPECT_EQ(navy->GetAgent(), admiral.GetChildren().front());
	CNavy* second = Fleet(FRA, 1, {"liners", "liners", "liners", "liners"});
	admiral.AddNavy(second);
	admiral.CreateBlockadePlans();
	EXPECT_EQ(admiral.GetChildren().size(), 1u);
	EXPECT_EQ(second->GetAgent(), &admiral);

	// More plans than the quota: the plan fails and its squadron returns.
	admiral.SetBlockadeQuota(0);
	auto* plan = static_cast<CAIPlanBlockade*>(admiral.GetChildren().front());
	admiral.AssignBlockadeTarget(plan);
	EXPECT_TRUE(plan->HasFailed());
	EXPECT_EQ(navy->GetAgent(), &admiral);
}

TEST_F(CAIAdmiralTest, PatrolsNeedBigShipsAtWar)
{
	CAIAdmiral& admiral = Admiral(FRA);
	EXPECT_TRUE(admiral.ArePatrolsAllowed()) << "at peace";
	DeclareWar(FRA, VAL);
	admiral.SetFleetCounts(0, 0);
	EXPECT_FALSE(admiral.ArePatrolsAllowed()) << "no big ship";
	admiral.SetFleetCounts(10, 1);
	EXPECT_TRUE(admiral.ArePatrolsAllowed());
	admiral.SetFleetCounts(10, 2);
	EXPECT_FALSE(admiral.ArePatrolsAllowed()) << "0.2 is not below 0.2";

	CNavy* navy = Fleet(FRA, SEA, {"liners", "liners"});
	admiral.AddNavy(navy);
	auto* plan = new CAIPlanNavalPatrol(Controller(FRA).GetCountryKing());
	plan->SetParent(&admiral);
	plan->SetRoute({SEA, OPEN_SEA});
	plan->SetTarget(Province(SEA));
	plan->Activate();
	admiral.AddChild(plan);
	plan->AddNavy(navy);
	admiral.SetFleetCounts(0, 0);
	admiral.CreatePatrolPlans();
	EXPECT_TRUE(plan->HasFailed());
	EXPECT_EQ(navy->GetAgent(), &admiral);
}

// The order ends the patrol whatever came before it: a second review before the first order runs posts it again, and
// the two leave the navy off patrol.
TEST_F(CAIAdmiralTest, APatrollingNavyWithoutAPathIsOnlyCalledBackFromPatrol)
{
	CAIAdmiral& admiral = Admiral(FRA);
	CNavy* navy = Fleet(FRA, SEA, {"liners"});
	admiral.AddNavy(navy);
	navy->SetPatrol(true);
	admiral.AdoptPatrollingNavies();
	EXPECT_EQ(Posted(FRA), std::vector<std::string>{"patrol"});
	EXPECT_TRUE(admiral.GetChildren().empty());
	admiral.AdoptPatrollingNavies();
	ASSERT_EQ(Posted(FRA), (std::vector<std::string>{"patrol", "patrol"}));
	for (const auto& command : Controller(FRA).GetOutbox())
	{
		ASSERT_TRUE(command->IsValid());
		command->Execute();
	}
	EXPECT_FALSE(navy->IsPatrolling());
}
