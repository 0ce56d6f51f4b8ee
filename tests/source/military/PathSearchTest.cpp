#include "MovementWorld.h"

#include "../map/MapFixture.h"

#include "map/Map.h"
#include "military/PathPolicyBasic.h"
#include "military/PathPolicyRetreat.h"
#include "military/PathPolicySafe.h"
#include "military/PathSearch.h"

#include <thread>

namespace
{
std::vector<int> ToVector(const CList<int>& list)
{
	std::vector<int> ids;
	for (int id : list)
		ids.push_back(id);
	return ids;
}

class PathSearchTest : public CMovementWorld
{
protected:
	// The route of the unit under the policy, or {-1} when the search fails.
	std::vector<int> Route(const CPathPolicy& policy, const CUnit& unit, int to)
	{
		CList<int> path;
		if (!FindPath(policy, &unit, unit.GetLocation(), Province(to), path))
			return {-1};
		return ToVector(path);
	}
};
}

TEST(PathSearchEstimate, IntegerSquareRootRoundsDown)
{
	const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {99, 9}, {100, 10}};
	for (const auto& [n, root] : cases)
		EXPECT_EQ(IntegerSquareRoot(n), root) << n;
}

TEST(PathSearchEstimate, TheEstimateTakesTheShortWayRoundTheMap)
{
	CProvinceTemplate west(1, 0, true);
	CProvinceTemplate east(2, 0, true);
	west.AddPixel(CPoint{2, 5});
	west.ComputeCentre();
	east.AddPixel(CPoint{98, 5});
	east.ComputeCentre();
	// 96 pixels apart on a map 100 wide are 4 pixels across its edge: 4 x 1.25.
	EXPECT_EQ(GetPathEstimate(&west, &east, 100), CFixedPoint(5));
	EXPECT_EQ(GetPathEstimate(&east, &west, 100), CFixedPoint(5));
	EXPECT_EQ(GetPathEstimate(&west, &east, 0), CFixedPoint(120));
	EXPECT_EQ(GetPathEstimate(&west, nullptr, 100), CFixedPoint());
}

TEST_F(PathSearchTest, ARouteRunsFromTheFirstStepToTheGoal)
{
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), (std::vector<int>{4, 5, 8}));
	// Start and goal are one: found, with no step.
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 2), std::vector<int>{});
	// The impassable border from 1 to 3 leads nowhere; 3 has no other border.
	CArmy* other = RaiseArmy(FRA, 1);
	EXPECT_EQ(Route(CPathPolicyBasic(), *other, 3), std::vector<int>{-1});
	// Without a unit or a province the search refuses at once and leaves the path alone.
	CList<int> path;
	path.PushBack(42);
	EXPECT_FALSE(FindPath(CPathPolicyBasic(), nullptr, Province(1), Province(2), path));
	EXPECT_FALSE(FindPath(CPathPolicyBasic(), army, nullptr, Province(2), path));
	EXPECT_EQ(ToVector(path), std::vector<int>{42});
}

TEST_F(PathSearchTest, OfEqualEstimatesTheLastFoundIsExpandedFirst)
{
	// From 2, provinces 1 and 4 lead on to 8 at the same cost and from the same place: the border to 4 comes
	// later in 2's list, so 4 goes ahead of 1 and the way through it wins.
	CArmy* army = RaiseArmy(FRA, 2);
	for (int id : {1, 4})
		SetCentre(id, 30, 10);
	Link(1, 8, CFixedPoint(1));
	Link(4, 8, CFixedPoint(1));
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), (std::vector<int>{4, 8}));
}

TEST_F(PathSearchTest, AStraitHeldByAnEnemyFleetIsClosed)
{
	// The crossing from 2 to 8 passes the sea zone 7.
	Link(2, 8, FIXED_0_1, CAdjacency::KIND_SEA_CROSSING, SEA);
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), std::vector<int>{8});
	DeclareWar(FRA, OST);
	CNavy* fleet = RaiseNavy(OST, {"liners"});
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), (std::vector<int>{4, 5, 8}));
	// Not while it retreats, not once it is the friend of the mover's country, not without ships.
	fleet->SetRetreating(true);
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), std::vector<int>{8});
	fleet->SetRetreating(false);
	fleet->SetFriend(Tag(FRA));
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), std::vector<int>{8});
	fleet->SetFriend(CCountryTag());
	const std::unique_ptr<CSubUnit> ship(fleet->GetSubUnits()[0]);
	fleet->RemoveSubUnit(ship.get());
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), std::vector<int>{8});
	// A fleet of a country at peace with the mover leaves the strait open.
	RaiseNavy(VAL, {"liners"});
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 8), std::vector<int>{8});
}

TEST_F(PathSearchTest, TheSafePolicyAvoidsStrongerEnemiesButNotInTheGoal)
{
	DeclareWar(FRA, VAL);
	Link(1, 8, CFixedPoint(1));
	CArmy* army = RaiseArmy(FRA, 2);
	RaiseArmy(VAL, 4);
	EXPECT_EQ(Route(CPathPolicyBasic(), *army, 5), (std::vector<int>{4, 5}));
	// Outside planning the army plans no strength: any enemy is too strong, except in the goal.
	EXPECT_EQ(Route(CPathPolicySafe(), *army, 5), (std::vector<int>{1, 8, 5}));
	EXPECT_EQ(Route(CPathPolicySafe(), *army, 4), std::vector<int>{4});
	// Planning as many men as the enemy has, it passes.
	army->FillPlannedSubUnits();
	EXPECT_EQ(Route(CPathPolicySafe(), *army, 5), (std::vector<int>{4, 5}));
	army->ClearPlannedSubUnits();
	// A rebel army on land the country does not own closes the way whatever the plan.
	CArmy* rebels = RaiseArmy(REB, 8);
	EXPECT_EQ(Route(CPathPolicySafe(), *army, 5), std::vector<int>{-1});
	Delete(rebels);
	// The retreat policy keeps an army out of enemy-held land whatever its strength, but for the goal.
	army->FillPlannedSubUnits();
	EXPECT_EQ(Route(CPathPolicyRetreat(), *army, 5), (std::vector<int>{1, 8, 5}));
	EXPECT_EQ(Route(CPathPolicyRetreat(), *army, 4), std::vector<int>{4});
}

TEST_F(PathSearchTest, ANavyInPortLeavesOnlyIntoItsPortsSeaZone)
{
	Link(1, 5, CFixedPoint(1));
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(Province(1), false);
	EXPECT_EQ(Route(CPathPolicyBasic(), *navy, SEA), std::vector<int>{SEA});
	// Land to land is never a navy's way, nor a land province but from its own port sea zone.
	EXPECT_EQ(Route(CPathPolicyBasic(), *navy, 5), std::vector<int>{-1});
	Own(FRA, 4);
	EXPECT_EQ(Route(CPathPolicyBasic(), *navy, 4), (std::vector<int>{SEA, 4}));
	Province(4)->GetTemplate()->SetPortSeaZone(0);
	EXPECT_EQ(Route(CPathPolicyBasic(), *navy, 4), std::vector<int>{-1});
}

TEST_F(PathSearchTest, EveryThreadSearchesWithTablesOfItsOwn)
{
	CArmy* army = RaiseArmy(FRA, 2);
	std::vector<int> routes[4];
	{
		std::vector<std::jthread> threads;
		for (auto& route : routes)
			threads.emplace_back([&] {
				for (int i = 0; i < 200; ++i)
					route = Route(CPathPolicyBasic(), *army, i % 2 == 0 ? 8 : 6);
			});
	}
	for (const auto& route : routes)
		EXPECT_EQ(route, (std::vector<int>{4, 6}));
}

namespace
{
class PathSearchMapTest : public CMapFixture
{
protected:
	void TearDown() override
	{
		CGameState::DestroyInstance();
		CMapFixture::TearDown();
	}
};
}

TEST_F(PathSearchMapTest, TheSearchLooksAcrossTheMapsEdge)
{
	// Six sea zones in a row; the first and the last meet across the edge of the map.
	WriteMap({"..............", ".aabbccddeeff.", ".aabbccddeeff."}, "1 2 3 4 5 6");
	WriteMapFile("adjacency.csv", "From;To;Type;Through;Comment\n1;6;;0;\n-1;-1;;-1;\n");
	CMap& map = Load();
	CGameState::GetInstance()->SetProvinces(map.GetProvinces());
	CList<int> path;
	ASSERT_TRUE(FindSeaPathForCountry(map.GetProvince(2), map.GetProvince(6), path));
	EXPECT_EQ(ToVector(path), (std::vector<int>{1, 6}));
	// A larger table than the first search needed serves a search over fewer provinces.
	path.ListClear();
	ASSERT_TRUE(FindSeaPathForCountry(map.GetProvince(3), map.GetProvince(4), path));
	EXPECT_EQ(ToVector(path), std::vector<int>{4});
}
