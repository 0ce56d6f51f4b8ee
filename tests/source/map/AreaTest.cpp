#include "ProvinceWorld.h"

#include "core/LogChannels.h"
#include "country/CountryDatabase.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/AreaGroup.h"
#include "military/Siege.h"
#include "rules/Defines.h"
#include "rules/ModifierDatabase.h"

#include <vector>

namespace
{
// A chain 2 - 4 - 5 of Valdoria next to Frankmark's 1; 3 lies across an impassable border from 1.
class SupplyAreas : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
		Link(2, 4);
		Link(4, 5);
		Province(3)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_IMPASSABLE, 1));
		Province(2)->SetController(Tag(VAL), CDate::InitNull(), false);
		Province(5)->SetController(Tag(VAL), CDate::InitNull(), false);
		NMilitary::PROVINCE_LAND_THROUGHPUT = 3;
	}

	void TearDown() override
	{
		DestroyAllAreas();
		CProvinceWorld::TearDown();
	}

	void Link(int a, int b)
	{
		Province(a)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, b));
		Province(b)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, a));
	}

	std::vector<int> Members(int province) const
	{
		std::vector<int> ids;
		for (const CProvince* member : Province(province)->GetArea()->GetProvinces())
			ids.push_back(member->GetId());
		return ids;
	}
};

TEST_F(SupplyAreas, GameStartGroupsConnectedProvincesOfOneController)
{
	BuildAllAreas();
	ASSERT_EQ(Country(VAL)->GetAreas().size(), 1u);
	EXPECT_EQ(Members(4).size(), 3u);
	EXPECT_EQ(Province(2)->GetArea(), Province(5)->GetArea());
	// Land nobody controls, the rebels' land apart, and the sea have no area.
	EXPECT_EQ(Province(8)->GetArea(), nullptr);
	EXPECT_EQ(Province(SEA)->GetArea(), nullptr);
	CArea* frankmark = Province(1)->GetArea();
	ASSERT_NE(frankmark, nullptr);
	EXPECT_TRUE(frankmark->BordersArea(Province(2)->GetArea()));
	EXPECT_FALSE(frankmark->BordersArea(frankmark));
	EXPECT_EQ(Province(2)->GetArea()->GetLinkCount(frankmark), 1);
	EXPECT_EQ(Province(4)->GetArea()->GetLandThroughput(), 9);
}

TEST_F(SupplyAreas, ImpassableBorderOfOneControllerJoinsTheArea)
{
	Province(3)->SetController(Tag(FRA), CDate::InitNull(), false);
	BuildAllAreas();
	EXPECT_EQ(Province(1)->GetArea(), Province(3)->GetArea());
}

TEST_F(SupplyAreas, ChainSplitsWhenTheMiddleIsTakenAndMergesWhenItComesBack)
{
	BuildAllAreas();
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	ASSERT_EQ(Country(VAL)->GetAreas().size(), 2u);
	EXPECT_EQ(Province(2)->GetArea(), Country(VAL)->GetAreas().front()) << "the area of the lower id comes first";
	EXPECT_EQ(Members(2), std::vector<int>{2});
	EXPECT_EQ(Members(5), std::vector<int>{5});
	ASSERT_EQ(Country(OST)->GetAreas().size(), 1u);
	CArea* taken = Province(4)->GetArea();
	EXPECT_EQ(taken->GetController(), Tag(OST));
	EXPECT_EQ(taken->GetLinkCount(Province(2)->GetArea()), 1);
	EXPECT_EQ(Province(5)->GetArea()->GetLinkCount(taken), 1);
	EXPECT_FALSE(Province(2)->GetArea()->BordersArea(Province(5)->GetArea()));

	Province(4)->SetController(Tag(VAL), CDate::InitNull(), false);
	ASSERT_EQ(Country(VAL)->GetAreas().size(), 1u);
	EXPECT_TRUE(Country(OST)->GetAreas().empty());
	EXPECT_EQ(Members(4).size(), 3u);
	EXPECT_EQ(Province(2)->GetArea(), Province(5)->GetArea());
	EXPECT_EQ(Province(4)->GetArea()->GetLinkCount(Province(1)->GetArea()), 1);
	EXPECT_EQ(Province(1)->GetArea()->GetLinkCount(Province(2)->GetArea()), 1);
}

TEST_F(SupplyAreas, ProvinceMovesBetweenAreasAndBack)
{
	BuildAllAreas();
	Province(2)->SetController(Tag(FRA), CDate::InitNull(), false);
	EXPECT_EQ(Province(1)->GetArea(), Province(2)->GetArea());
	EXPECT_EQ(Members(4), (std::vector<int>{4, 5}));
	EXPECT_EQ(Province(1)->GetArea()->GetLinkCount(Province(4)->GetArea()), 1);
	Province(2)->SetController(Tag(VAL), CDate::InitNull(), false);
	EXPECT_EQ(Members(1), std::vector<int>{1});
	EXPECT_EQ(Members(2).size(), 3u);
	// Land that falls to nobody leaves every area.
	Province(5)->SetController(CCountryTag(), CDate::InitNull(), false);
	EXPECT_EQ(Province(5)->GetArea(), nullptr);
	EXPECT_EQ(Members(2).size(), 2u);
}

// While a siege runs its first attacker holds the province's supply: the middle of the chain leaves Valdoria's
// area, and comes back when the siege ends.
TEST_F(SupplyAreas, ASiegeMovesTheProvinceToTheBesiegersAreaUntilItEnds)
{
	BuildAllAreas();
	CSiege siege;
	siege.AddAttackerTag(Tag(FRA));
	Province(4)->SetSiege(&siege);
	EXPECT_EQ(Members(4), std::vector<int>{4});
	EXPECT_EQ(Province(4)->GetArea()->GetController(), Tag(FRA));
	EXPECT_EQ(Members(2), std::vector<int>{2});
	EXPECT_EQ(Members(5), std::vector<int>{5});
	Province(4)->EndSiege();
	EXPECT_EQ(Province(2)->GetArea(), Province(4)->GetArea());
	EXPECT_EQ(Province(5)->GetArea(), Province(4)->GetArea());
	EXPECT_EQ(Members(4).size(), 3u);
}

// Whatever way control changed, the areas are those a loaded game builds from the same control: the same members
// in the same order, listed and linked in the same order.
TEST_F(SupplyAreas, AfterControlChangesTheAreasAreThoseOfAFreshBuild)
{
	Link(1, 3);
	BuildAllAreas();
	const auto layout = [this] {
		std::vector<std::vector<int>> areas;
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			for (const CArea* area : country->GetAreas())
			{
				std::vector<int> entry{country->GetTag().GetIndex()};
				for (const CProvince* member : area->GetProvinces())
					entry.push_back(member->GetId());
				for (const CArea::SLink& link : area->GetLinks())
					entry.push_back(-link.area->GetProvinces().front()->GetId() * 100 - link.count);
				areas.push_back(entry);
			}
		}
		return areas;
	};
	for (const auto& [id, tag] : {std::pair{4, OST}, {5, FRA}, {3, FRA}, {4, VAL}, {2, OST}, {5, VAL}})
	{
		Province(id)->SetController(Tag(tag), CDate::InitNull(), false);
		const auto changed = layout();
		BuildAllAreas();
		EXPECT_EQ(changed, layout()) << "after province " << id << " changed hands";
	}
}

TEST_F(SupplyAreas, PoolIsBoundAndDrawsNeverExceedIt)
{
	CArea area;
	EXPECT_EQ(area.GetCapacity(), 1);
	CArea bounded;
	bounded.AddProvince(Province(4));
	// Capacity comes from the recount; set the figures the examples use.
	bounded.RecomputePool();
	const int capacity = bounded.GetCapacity();
	EXPECT_EQ(bounded.AddToPool(-50), capacity);
	EXPECT_EQ(bounded.GetSupply(), 0);
	bounded.AddToPool(capacity + 500);
	EXPECT_EQ(bounded.GetSupply(), capacity);
	bounded.DrawSupply(-5);
	EXPECT_EQ(bounded.GetDrawn(), 0);
	bounded.AddReturnedSupply(30);
	bounded.DrawSupply(1000);
	EXPECT_EQ(bounded.GetSupply(), 0);
	EXPECT_EQ(bounded.GetDrawn(), capacity + 30);
	bounded.SettleDrawn(capacity + 100);
	EXPECT_EQ(bounded.GetDrawn(), 0);
	bounded.Clear();
}

TEST_F(SupplyAreas, SettlementTakesDrawnSupplyFromStocksInMemberOrder)
{
	BuildAllAreas();
	CArea* area = Province(4)->GetArea();
	Province(2)->SetSupply(5);
	Province(4)->SetSupply(5);
	Province(5)->SetSupply(5);
	area->RecomputePool();
	area->DrawSupply(7);
	area->DailySettlement();
	const std::vector<CProvince*>& members = area->GetProvinces();
	EXPECT_EQ(members[0]->GetSupply(), 0);
	EXPECT_EQ(members[1]->GetSupply(), 3);
	EXPECT_EQ(members[2]->GetSupply(), 5);
	EXPECT_EQ(area->GetSupply(), 8);
	EXPECT_EQ(area->GetDrawn(), 0);
}

// Members that joined out of order (as control changed hands) settle as the same area built afresh by a loaded
// game does: by their ids.
TEST_F(SupplyAreas, SettlementTakesFromMembersByIdWhateverOrderTheyJoinedIn)
{
	CArea area;
	for (int id : {5, 4, 2})
	{
		area.AddProvince(Province(id));
		Province(id)->SetSupply(5);
	}
	area.RecomputePool();
	area.DrawSupply(7);
	area.DailySettlement();
	EXPECT_EQ(Province(2)->GetSupply(), 0);
	EXPECT_EQ(Province(4)->GetSupply(), 3);
	EXPECT_EQ(Province(5)->GetSupply(), 5);
	area.Clear();
}

// Each day a province of an area makes its supply into the pool and its stock, and its stock pays its share of what
// the area's units drew (twice the draw over the members and one) and what lies above its capacity.
TEST_F(SupplyAreas, AProvinceMakesSupplyAndPaysItsShareOfTheDraw)
{
	auto modifiers = ReaderOver("land_province = { supply_limit = 4 supply_production = 2 }\n", "static_modifiers.txt");
	CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	for (int id : {2, 4, 5})
		Province(id)->UpdateModifiers();
	BuildAllAreas();
	CArea* area = Province(4)->GetArea();
	area->RecomputePool();
	const int capacity = Province(4)->GetSupplyCapacity().GetWhole();
	ASSERT_EQ(capacity, 3 + 2 * NMilitary::PROVINCE_MAX_SUPPLY.GetWhole());
	struct
	{
		int stock;
		int drawn;
		int stockAfter;
		int drawnAfter;
	} cases[] = {{0, 0, 2, 0}, {0, 4, 0, 2}, {0, 8, 0, 6}, {capacity + 10, 0, capacity, 0}, {capacity, 6, capacity - 1, 3}};
	for (const auto& c : cases)
	{
		Province(4)->SetSupply(c.stock);
		area->SettleDrawn(area->GetDrawn());
		area->AddToPool(-area->GetSupply());
		area->AddToPool(c.drawn);
		area->DrawSupply(c.drawn);
		Province(4)->ProduceSupplyDaily();
		EXPECT_EQ(Province(4)->GetSupply(), c.stockAfter) << c.stock << " " << c.drawn;
		EXPECT_EQ(area->GetDrawn(), c.drawnAfter) << c.stock << " " << c.drawn;
		EXPECT_EQ(area->GetSupply(), 2) << "the pool takes what the province makes";
	}
}

// Areas counted afresh after a change of control find no stock above its capacity: a province whose capacity fell
// hands the rest over first, and nothing is logged.
TEST_F(SupplyAreas, ARebuildAfterAChangeOfControlFindsNoStockAboveItsCapacity)
{
	BuildAllAreas();
	const int capacity = Province(4)->GetSupplyCapacity().GetWhole();
	Province(4)->SetSupply(capacity + 7);
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	RebuildAreas();
	EXPECT_EQ(Province(4)->GetSupply(), capacity);
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

TEST_F(SupplyAreas, PathSearchOverAreaLinks)
{
	BuildAllAreas();
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	std::vector<CArea*> path;
	CArea* start = Province(1)->GetArea();
	EXPECT_TRUE(FindAreaPath(start, start, [](const CArea*, const void*) { return 1; }, nullptr, path));
	EXPECT_TRUE(path.empty());
	ASSERT_TRUE(FindAreaPath(start, Province(5)->GetArea(), [](const CArea*, const void*) { return 1; }, nullptr, path));
	EXPECT_EQ(path, (std::vector<CArea*>{Province(2)->GetArea(), Province(4)->GetArea(), Province(5)->GetArea()}));
	// An area that may not be entered bars the way.
	std::vector<CArea*> barred;
	EXPECT_FALSE(FindAreaPath(start, Province(5)->GetArea(),
		[](const CArea* area, const void*) { return area->GetController().GetText() == "OST" ? -1 : 1; }, nullptr,
		barred));
	EXPECT_TRUE(barred.empty());
}

// One search towards many targets finds for each the path a search for it alone finds, a barred target included.
TEST_F(SupplyAreas, OneSearchFindsThePathsOfOneSearchForEachTarget)
{
	BuildAllAreas();
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	CArea* start = Province(1)->GetArea();
	std::vector<CArea*> targets{start};
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province != nullptr && province->GetArea() != nullptr)
			targets.push_back(province->GetArea());
	}
	targets.push_back(Province(5)->GetArea());
	using Cost = int (*)(const CArea*, const void*);
	const Cost costs[] = {
		[](const CArea*, const void*) { return 1; },
		[](const CArea* area, const void*) { return area->GetController().GetText() == "OST" ? -1 : 1; },
		[](const CArea* area, const void*) { return area->GetController().GetText() == "VAL" ? 3 : 1; },
	};
	for (const Cost cost : costs)
	{
		const std::vector<std::vector<CArea*>> paths = FindAreaPaths(start, targets, cost, nullptr);
		ASSERT_EQ(paths.size(), targets.size());
		for (std::size_t i = 0; i < targets.size(); ++i)
		{
			std::vector<CArea*> alone;
			if (!FindAreaPath(start, targets[i], cost, nullptr, alone))
				alone.clear();
			EXPECT_EQ(paths[i], alone) << i;
		}
	}
}

TEST_F(SupplyAreas, GroupsJoinTouchingAreasOfCountriesOnOneSide)
{
	BuildAllAreas();
	Country(FRA)->GetRelation(VAL)->SetCoBelligerent(true);
	Country(VAL)->GetRelation(FRA)->SetCoBelligerent(true);
	Province(3)->SetController(Tag(GBR), CDate::InitNull(), false);
	MarkAreasDirty();
	UpdateAreasIfDirty();
	EXPECT_FALSE(AreAreasDirty());
	CAreaGroup* group = Province(1)->GetArea()->GetGroup();
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(Province(4)->GetArea()->GetGroup(), group);
	EXPECT_EQ(group->GetAreas().size(), 2u);
	EXPECT_EQ(Country(VAL)->GetAreaGroups(), std::vector<CAreaGroup*>{group});
	// Brennish land across the impassable border does not fight on Frankmark's side.
	ASSERT_NE(Province(3)->GetArea()->GetGroup(), nullptr);
	EXPECT_NE(Province(3)->GetArea()->GetGroup(), group);

	// Areas made and destroyed by control changes leave the groups consistent until the next rebuild.
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	EXPECT_EQ(Province(5)->GetArea()->GetGroup(), nullptr);
	Province(4)->SetController(Tag(VAL), CDate::InitNull(), false);
	EXPECT_TRUE(AreAreasDirty());
	UpdateAreasIfDirty();
	EXPECT_EQ(Province(5)->GetArea()->GetGroup(), Province(1)->GetArea()->GetGroup());
	EXPECT_EQ(Province(1)->GetArea()->GetGroup()->GetAreas().size(), 2u);
	ClearAreaGroups();
	EXPECT_TRUE(Country(FRA)->GetAreaGroups().empty());
	EXPECT_EQ(Province(1)->GetArea()->GetGroup(), nullptr);
}

TEST_F(SupplyAreas, ThroughputPassesTheSmallerOfEachAreasCapacityAndWhatReachedIt)
{
	BuildAllAreas();
	CArea* whole = Province(4)->GetArea();
	EXPECT_EQ(GetAreaThroughput(*Country(VAL), whole, whole), 1);
	Province(4)->SetController(Tag(OST), CDate::InitNull(), false);
	// 2 -> 4 -> 5, one province each: three a day all the way.
	EXPECT_EQ(GetAreaThroughput(*Country(VAL), Province(2)->GetArea(), Province(5)->GetArea()), 3);
	// Valdoria may not enter Frankmark's land.
	EXPECT_EQ(GetAreaThroughput(*Country(VAL), Province(2)->GetArea(), Province(1)->GetArea()), 0);
}

TEST_F(SupplyAreas, SeaAccessOfSeaZonesAndPorts)
{
	EXPECT_EQ(Province(1)->GetSeaAccessZone(), SEA);
	EXPECT_EQ(Province(SEA)->GetSeaAccessZone(), SEA);
	EXPECT_EQ(Province(4)->GetSeaAccessZone(), 0);
	EXPECT_TRUE(Province(1)->SharesSeaAccessWith(*Province(SEA)));
	EXPECT_TRUE(Province(SEA)->SharesSeaAccessWith(*Province(1)));
	EXPECT_FALSE(Province(1)->SharesSeaAccessWith(*Province(4)));
	BuildAllAreas();
	EXPECT_EQ(Province(4)->GetArea()->GetNearestPort(4), 0);
	EXPECT_EQ(Province(1)->GetArea()->GetNearestPort(0), 0);
}
}
