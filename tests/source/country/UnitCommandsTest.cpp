/*
 * Orders regiments through commands and follows them through a province's construction queue until
 * they stand among the country's units. An order takes money and men at once and adds an item to
 * the queue; PassDays moves the queue on, and a finished item becomes a unit that can set out for
 * a rally point. An item holds its rally point as a position in the country's list, not as a
 * province id, with -1 for none. That position therefore has to be found again when the list or
 * the item's country changes.
 */
#include "CommandWorld.h"

#include "country/BuildUnitCommand.h"
#include "country/CancelUnitCommand.h"
#include "country/SetRallyPointCommand.h"
#include "map/Adjacency.h"
#include "map/MilitaryConstruction.h"
#include "map/ProvinceTemplate.h"
#include "military/SubUnit.h"
#include "military/Unit.h"

#include <limits>
#include <tuple>

namespace
{
class UnitCommandsTest : public CCommandWorld
{
protected:
	void SetUp() override
	{
		CCommandWorld::SetUp();
		MakeMap();
		Own("FRA", 1);
		CCountry& france = Country("FRA");
		france.UpdateModifiers();
		france.SetTreasury(CFixedPoint(1000));
		france.SetManpower(CFixedPoint(5000));
	}

	// Land 0, 1, 2, 4, 5 and the sea zone 3. Borders both ways with their costs: 1-2 costs 10, 1-4 and 4-5 cost 2,
	// 1-3 costs 1; 0 has none.
	void MakeMap()
	{
		std::vector<CProvince*> provinces;
		for (int id = 0; id < PROVINCE_COUNT; ++id)
		{
			m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, id, id != 3));
			m_Provinces[static_cast<std::size_t>(id)] = std::make_unique<CProvince>(id, m_Templates.back().get());
			provinces.push_back(m_Provinces[static_cast<std::size_t>(id)].get());
		}
		m_State->SetProvinces(provinces);
		const std::tuple<int, int, int> borders[] = {{1, 2, 10}, {1, 4, 2}, {4, 5, 2}, {1, 3, 1}};
		for (const auto& [from, to, cost] : borders)
		{
			// An adjacency is stored with one province's template and names just the neighbour, so
			// every border is entered twice, once from either end.
			for (const auto& [a, b] : {std::pair{from, to}, std::pair{to, from}})
			{
				CAdjacency border;
				border.neighbour = b;
				border.cost = CFixedPoint(cost);
				m_Templates[static_cast<std::size_t>(a)]->AddAdjacency(border);
			}
		}
	}

	// Orders the brigade in the province for France under the next two unit ids.
	void Order(const char* brigade, int province = 1)
	{
		// The two ids are drawn in separate statements because C++ does not fix the order in which
		// arguments are evaluated; drawn inside the call, unit and regiment could swap numbers.
		const CIdPair unit = m_State->NewUnitId();
		const CIdPair regiment = m_State->NewUnitId();
		Run(new CBuildUnitCommand(Tag("FRA"), Brigade(brigade), unit, regiment, province));
	}

	// The pointers are borrowed from the province and last no longer than the items themselves.
	// Tests call this again after days have passed or an order was cancelled.
	std::vector<const CMilitaryConstruction*> Queue(int province)
	{
		std::vector<const CMilitaryConstruction*> items;
		for (const auto& item : Province(province).GetConstructions())
		{
			if (item->IsMilitary())
				items.push_back(static_cast<const CMilitaryConstruction*>(item.get()));
		}
		return items;
	}

	std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
};
}

TEST_F(UnitCommandsTest, ABuiltRegimentIsPaidAtOnceAndJoinsTheArmiesWhenItsDaysAreOver)
{
	CCountry& france = Country("FRA");
	// Both prices are asked before the order, so the sums taken are compared with what the country
	// quoted beforehand.
	const CFixedPoint cost = france.GetBrigadeCost(*Brigade("Line"), &Province(1), true);
	const CFixedPoint men = france.GetBrigadeManpowerCost(*Brigade("Line"));
	Order("Line");
	ASSERT_EQ(Queue(1).size(), 1u);
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(1000) - cost);
	EXPECT_EQ(france.GetManpower(), CFixedPoint(5000) - men);
	EXPECT_EQ(france.GetLedger().GetThisMonthExpense()[EXPENSE_LAND_RECRUITMENT], cost);
	EXPECT_EQ(Queue(1)[0]->GetDuration(), 3);
	const CIdPair regiment = Queue(1)[0]->GetRegimentId();

	PassDays(1, 2);
	ASSERT_EQ(Queue(1).size(), 1u);
	// Two of three days are done: 200 / 3 gives 66, rounded down.
	EXPECT_EQ(Queue(1)[0]->GetPercent(), 66);
	EXPECT_EQ(france.GetUnits().GetCount(), 0);
	PassDays(1, 1);
	EXPECT_TRUE(Queue(1).empty());
	ASSERT_EQ(france.GetUnits().GetCount(), 1);
	const CUnit& army = *france.GetUnits().GetHead()->m_Value;
	EXPECT_TRUE(army.IsArmy());
	EXPECT_EQ(army.GetLocation(), &Province(1));
	ASSERT_EQ(army.GetNumSubUnits(), 1);
	// The regiment keeps the id given with the order, so the id can be relied on while it is still
	// in the queue.
	EXPECT_EQ(army.GetSubUnits()[0]->GetPair(), regiment);
	EXPECT_EQ(army.GetSubUnits()[0]->GetTemplate(), Brigade("Line"));
	EXPECT_EQ(m_Idler.types, std::vector<std::string>{"UNIT_CONSTRUCTED"});
}

TEST_F(UnitCommandsTest, IdsGivenByThePosterLeaveTheGamesUnitCounterAlone)
{
	// The counter moves only while commands run, alike on every machine; the poster's ids come from its own range.
	const std::uint32_t next = m_State->GetNextUnitId();
	// The order starts with null ids and AssignIds fills them in before it is posted. The counter
	// is compared after that, after the run and after the regiment is raised, since any of these
	// steps could have moved it.
	auto* order = new CBuildUnitCommand(Tag("FRA"), Brigade("Line"), CIdPair(), CIdPair(), 1);
	order->AssignIds();
	EXPECT_EQ(m_State->GetNextUnitId(), next);
	Run(order);
	ASSERT_EQ(Queue(1).size(), 1u);
	const CIdPair regiment = Queue(1)[0]->GetRegimentId();
	EXPECT_FALSE(regiment.IsNull());
	EXPECT_NE(Queue(1)[0]->GetUnitId(), regiment);
	EXPECT_EQ(m_State->GetNextUnitId(), next);
	PassDays(1, 3);
	ASSERT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetHead()->m_Value->GetSubUnits()[0]->GetPair(), regiment);
	EXPECT_EQ(m_State->GetNextUnitId(), next);
}

TEST_F(UnitCommandsTest, RegimentsOfAProvinceAreRaisedOneAfterAnother)
{
	Order("Line");
	Order("Line");
	const auto queued = Queue(1);
	ASSERT_EQ(queued.size(), 2u);
	const CDate secondEnd = queued[1]->GetEndDate();
	PassDays(1, 2);
	// Dates are advanced in hours, so two days of waiting are added as twice HOURS_PER_DAY.
	CDate postponed = secondEnd;
	postponed.AddHours(2 * CDate::HOURS_PER_DAY);
	EXPECT_EQ(queued[1]->GetEndDate(), postponed) << "the second waits a day for every day the first is recruited";
	PassDays(1, 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	// The second regiment was already worked on during day 3, when the first was finished. It
	// needs two more days, so both stand after 5 days and not 6.
	PassDays(1, 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 1) << "the day the first was raised, the second went on";
	PassDays(1, 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 2);
	EXPECT_TRUE(Queue(1).empty());
}

TEST_F(UnitCommandsTest, TheControllerOfTheProvinceDecidesWhetherABrigadeMayBeRaised)
{
	Own("FRA", 2, "GBR");
	Country("FRA").SetManpower(CFixedPoint());
	struct
	{
		const char* what;
		int province;
		const char* brigade;
		bool queued;
	} cases[] = {
		{"no men", 1, "Line", false},
		{"held by another", 2, "Line", false},
		{"province out of range", 99, "Line", false},
		{"negative province", -1, "Line", false},
	};
	for (const auto& c : cases)
	{
		Order(c.brigade, c.province);
		EXPECT_EQ(Province(1).GetConstructions().empty(), !c.queued) << c.what;
	}
}

TEST_F(UnitCommandsTest, CancellingARegimentRefundsTodaysCostInItsOwnCategory)
{
	Order("Line");
	Order("Line");
	CCountry& france = Country("FRA");
	// The balances are taken after both orders were paid, so the refund of a single regiment shows
	// as the whole difference.
	const CFixedPoint treasury = france.GetTreasury();
	const CFixedPoint manpower = france.GetManpower();
	const CMilitaryConstruction* second = Queue(1)[1];
	// Position 1, counted from 0, is the second order. Country and brigade must match the item at
	// that position, or the queue is left alone.
	Run(new CCancelUnitCommand(Tag("FRA"), Brigade("Frigates"), 1, 1));
	EXPECT_EQ(Queue(1).size(), 2u) << "another brigade at that position stays";
	Run(new CCancelUnitCommand(Tag("GBR"), Brigade("Line"), 1, 1));
	EXPECT_EQ(Queue(1).size(), 2u) << "another country's recruit stays";
	Run(new CCancelUnitCommand(Tag("FRA"), Brigade("Line"), 1, 1));
	ASSERT_EQ(Queue(1).size(), 1u);
	// The cancelled item may be gone by now, so its address is compared but never followed.
	EXPECT_NE(Queue(1)[0], second);
	const CFixedPoint cost = france.GetBrigadeCost(*Brigade("Line"), &Province(1), true);
	EXPECT_EQ(france.GetTreasury(), treasury + cost);
	EXPECT_EQ(france.GetManpower(), manpower + france.GetBrigadeManpowerCost(*Brigade("Line")));
	EXPECT_TRUE(france.IsCachedDataDirty());
}

TEST_F(UnitCommandsTest, OnlyTheMachineLeadingTheCountryMayOrderForIt)
{
	CPlayerInfo anna("Anna", 2);
	anna.SetTag(Tag("GBR"));
	m_State->AddPlayer(anna);
	m_State->SetController(Tag("GBR"), Tag("GBR").GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	const CIdPair none;
	EXPECT_FALSE(CBuildUnitCommand(Tag("FRA"), Brigade("Line"), none, none, 1).IsAllowedFrom(2));
	EXPECT_TRUE(CBuildUnitCommand(Tag("GBR"), Brigade("Line"), none, none, 1).IsAllowedFrom(2));
	EXPECT_FALSE(CCancelUnitCommand(Tag("FRA"), Brigade("Line"), 1, 0).IsAllowedFrom(2));
	EXPECT_FALSE(CBuildUnitCommand(Tag("VEN"), Brigade("Line"), none, none, 1).IsAllowedFrom(3)) << "no player there";
	// Anna still has the tag of GBR; changing the controller alone takes away her right to give
	// orders.
	m_State->SetController(Tag("GBR"), Tag("GBR").GetIndex(), CGameState::CONTROLLER_AI);
	EXPECT_FALSE(CBuildUnitCommand(Tag("GBR"), Brigade("Line"), none, none, 1).IsAllowedFrom(2))
		<< "the computer leads it now: only the host acts for it";
}

TEST_F(UnitCommandsTest, ACountryWithoutProvincesRaisesNothingAndAGarrisonStaysHome)
{
	Own("FRA", 2);
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 2, true, false));
	Order("Garrison");
	Order("Line");
	ASSERT_EQ(Queue(1).size(), 2u);
	// This 0 is the first position in the list of rally points. The garrison has a point while it
	// is queued, and the check after it is raised shows that it was not sent there.
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), 0);
	PassDays(1, 1);
	ASSERT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	EXPECT_TRUE(Country("FRA").GetUnits().GetHead()->m_Value->IsGarrison());
	EXPECT_TRUE(Country("FRA").GetRallyPoints()[0].GetUnits().empty()) << "a garrison is not sent away";

	// FRA loses its last land while its regiment is still queued. The four days that follow are
	// enough to finish it, so the item leaves the queue without becoming a unit.
	for (int id : {1, 2})
		Province(id).SetOwner(Tag("GBR"), CDate::InitNull(), false, true, false);
	PassDays(1, 4);
	EXPECT_TRUE(Queue(1).empty());
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 1) << "the regiment of a country without provinces is not raised";
}

TEST_F(UnitCommandsTest, ARecruitChoosesTheNearestRallyPointOfItsKindAndIsSavedWithItsIds)
{
	Order("Line");
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), -1) << "no rally point";
	Run(new CSetRallyPointCommand(true, Tag("FRA"), true, 3, true, false));
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), -1) << "a naval one does not count for regiments";
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 4, true, false));
	// The naval point took position 0, so the land point in province 4 is at position 1.
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), 1);

	const std::string text = WrittenMembers(Province(1));
	const CIdPair unit = Queue(1)[0]->GetUnitId();
	Province(1).ClearConstructions();
	ReadProvince(1, text);
	ASSERT_EQ(Queue(1).size(), 1u);
	EXPECT_EQ(Queue(1)[0]->GetUnitId(), unit);
	EXPECT_EQ(Queue(1)[0]->GetBrigade(), Brigade("Line"));
	EXPECT_EQ(Queue(1)[0]->GetCountry(), Tag("FRA"));
	PassDays(1, 3);
	ASSERT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetHead()->m_Value->GetPair(), unit);
	// The unit was listed at the rally point when it was raised, under the id that went through
	// the saved text.
	EXPECT_EQ(Country("FRA").GetRallyPoints()[1].GetUnits(), std::vector<CIdPair>{unit});
}

// A saved game holds the provinces before the countries: the recruits find their rally points once the country is read.
TEST_F(UnitCommandsTest, ALoadedRecruitFindsItsRallyPointAgain)
{
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 4, true, false));
	Order("Line");
	ASSERT_EQ(Queue(1)[0]->GetRallyPoint(), 0);
	// Both texts are taken while the recruit still has its rally point, so the last comparison
	// shows that the link was fully restored.
	const std::string province = WrittenMembers(Province(1));
	const std::string country = WrittenMembers(Country("FRA"));
	Province(1).ClearConstructions();
	Country("FRA").Reset();
	Own("FRA", 1);
	ReadProvince(1, province);
	// Reset emptied the country's list of rally points, so there is nothing yet for the recruit to
	// choose from.
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), -1);
	auto reader = ReaderOver(country + "\n}", "save.txt");
	Country("FRA").Read(*reader);
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), 0);
	EXPECT_EQ(WrittenMembers(Province(1)), province);
}

TEST_F(UnitCommandsTest, ACededProvincesRecruitsServeTheNewOwnerAndTheQueueTellsItsSize)
{
	CTextDatabase::Create("CURRENTLY_QUEUED;$SIZE$ queued;\nMIL_CONST_TIP;$TYPE$ until $DATE$;\n", 1);
	Run(new CSetRallyPointCommand(false, Tag("FRA"), true, 1, true, false));
	Order("Line");
	Order("Line");
	// The first nine characters are the eight of "2 queued" and the line break; the line about the
	// item itself comes after them.
	EXPECT_EQ(Province(1).GetConstructions()[0]->GetTooltip(0).text.substr(0, 9), "2 queued\n");
	// ChangeOwner hands the queued recruits over as well. Their rally point has to be chosen
	// afresh, because a position in FRA's list means nothing in GBR's.
	Province(1).ChangeOwner(Tag("GBR"), m_State->GetDate(), false);
	for (const CMilitaryConstruction* item : Queue(1))
	{
		EXPECT_EQ(item->GetCountry(), Tag("GBR"));
		EXPECT_EQ(item->GetRallyPoint(), -1) << "the new owner has no rally point";
	}
	// Three days finish the first regiment only; the second has waited behind it and is still
	// queued.
	PassDays(1, 3);
	EXPECT_EQ(Country("GBR").GetUnits().GetCount(), 1);
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 0);
}

TEST_F(UnitCommandsTest, ARecruitTakesTheRallyPointCheapestToReachAndWalksTheStoredRoute)
{
	// No order may name province 0; the country keeps one there all the same.
	Country("FRA").SetRallyPoint(0, false, true);
	for (int province : {2, 5})
		Run(new CSetRallyPointCommand(false, Tag("FRA"), true, province, true, false));
	Order("Line");
	// 0 cannot be reached; 2 lies one border away for 10, 5 two borders away for 2 + 2.
	const CMilitaryConstruction& item = *Queue(1)[0];
	// The points were set in the order 0, 2, 5, so position 2 is province 5. Its route costs 2 + 2
	// = 4, held as 4000 thousandths, and beats the single border costing 10. The path leaves out
	// the starting province.
	EXPECT_EQ(item.GetRallyPoint(), 2);
	EXPECT_EQ(item.GetPath(), (std::vector<int>{4, 5}));
	EXPECT_EQ(item.GetPathCost(), 4000);

	PassDays(1, 3);
	std::vector<int> route;
	for (const CUnit* unit : Country("FRA").GetUnits())
	{
		// A navy adds nothing to the route. The conditional yields a temporary list, which the
		// loop keeps alive until it ends.
		for (int id : unit->IsNavy() ? CList<int>() : unit->GetPath())
			route.push_back(id);
	}
	EXPECT_EQ(route, (std::vector<int>{4, 5})) << "the finished regiment sets out on the stored route";
}

TEST_F(UnitCommandsTest, TheNearestRallyPointByRouteTakesTheFirstOfEqualCostsAndTellsNoneReachable)
{
	// The order sets the positions: province 2 is at 0, 5 at 1 and 1 at 2. The tie between 5 and 1
	// therefore goes to position 1.
	for (int province : {2, 5, 1})
		Run(new CSetRallyPointCommand(false, Tag("FRA"), true, province, true, false));
	int cost = 0;
	// From 4: 5 and 1 both cost 2, 2 costs 12 through 1.
	EXPECT_EQ(Country("FRA").FindNearestRallyPoint(false, Province(4), cost), 1);
	EXPECT_EQ(cost, 2000);
	EXPECT_EQ(Country("FRA").FindNearestRallyPoint(false, Province(0), cost), -1);
	// When no point can be reached the cost is set to the largest int, so it loses any comparison
	// with a real route.
	EXPECT_EQ(cost, std::numeric_limits<int>::max());
	EXPECT_EQ(Country("FRA").FindNearestRallyPoint(true, Province(1), cost), -1) << "no naval rally point";

	// A recruit whose rally points all lie out of reach keeps none and no route.
	Country("FRA").RemoveRallyPointsOfKind(false);
	// The country has a rally point again, but province 0 has no borders, so the recruit gets the
	// same -1 as with an empty list.
	Country("FRA").SetRallyPoint(0, false, true);
	Order("Line");
	EXPECT_EQ(Queue(1)[0]->GetRallyPoint(), -1);
	EXPECT_TRUE(Queue(1)[0]->GetPath().empty());
}

TEST_F(UnitCommandsTest, UnitsForAnExpeditionCountTheirOwnAndTheOthersRegiments)
{
	Order("Line");
	PassDays(1, 3);
	ASSERT_EQ(Country("FRA").GetUnits().GetCount(), 1);
	CUnit& army = *Country("FRA").GetUnits().GetHead()->m_Value;
	EXPECT_TRUE(Country("FRA").HasUnitAt(Tag("GBR"))) << "its own regiment";
	EXPECT_FALSE(Country("FRA").HasUnitAt2(Tag("GBR")));
	EXPECT_FALSE(Country("GBR").HasUnitAt(Tag("FRA"))) << "no units";
	// The army stays FRA's while its one regiment now belongs to GBR. HasUnitAt accepts a regiment
	// of either country, HasUnitAt2 one of the other country, so asking about VEN finds nothing.
	army.GetSubUnits()[0]->SetCountry(Tag("GBR"));
	EXPECT_TRUE(Country("FRA").HasUnitAt2(Tag("GBR"))) << "a lent regiment";
	EXPECT_TRUE(Country("FRA").HasUnitAt(Tag("GBR")));
	EXPECT_FALSE(Country("FRA").HasUnitAt(Tag("VEN"))) << "neither its own nor Venice's";
}
