/*
 * Checks how a rally point gathers units, what its daily pass does with them, and what happens to
 * marching units when it is removed. Tests raise units on the small movement map, list them with
 * AddUnit and then call DailyUpdate, either on the point or through the country. The point stores
 * id pairs instead of pointers and looks the units up later, so a listed unit may be destroyed in
 * between. Where a unit stands and where its path ends decide whether it has arrived, is kept or
 * is dropped.
 */
#include "../military/MovementWorld.h"

#include "country/RallyPoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RallyPointTest : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		// The army sizes below are chosen around this limit: 10 + 5 just fits into 15, 11 + 5 does
		// not.
		NMilitary::SUPPLY_BASE = CFixedPoint(15);
	}

	// An army of FRA in the province with as many full regiments as its strength.
	CArmy* ArmyOf(int regiments, int province)
	{
		return RaiseArmy(FRA, province, std::vector<const char*>(static_cast<std::size_t>(regiments), "line"));
	}
};

TEST_F(RallyPointTest, UnitsThatArrivedLeaveTheListAndStayUnmergedWithoutMerging)
{
	// The constructor takes the province, the merge flag and then the kind; SetRallyPoint of the
	// country takes the last two the other way round.
	CRallyPoint point(2, false, false);
	CArmy* first = ArmyOf(2, 2);
	CArmy* second = ArmyOf(3, 2);
	point.AddUnit(first->GetPair());
	point.AddUnit(second->GetPair());
	point.AddUnit(first->GetPair());
	ASSERT_EQ(point.GetUnits().size(), 2u) << "a unit is listed once";
	point.DailyUpdate(Tag(FRA));
	EXPECT_TRUE(point.GetUnits().empty());
	EXPECT_EQ(first->GetNumSubUnits(), 2);
	EXPECT_EQ(second->GetNumSubUnits(), 3);
}

// Supply limit 15: the army of 10 still takes the arrival of 5 (15 >= 10 + 5) and is larger than the army of 6.
TEST_F(RallyPointTest, AnArrivalMergesIntoTheLargestArmyThatStillFitsTheSupplyLimit)
{
	// Both orders of raising are tried, so that picking simply the first or the last army in the
	// province would fail one round.
	for (const bool largerFirst : {true, false})
	{
		CArmy* large = nullptr;
		CArmy* small = nullptr;
		if (largerFirst)
			large = ArmyOf(10, 2), small = ArmyOf(6, 2);
		else
			small = ArmyOf(6, 2), large = ArmyOf(10, 2);
		ASSERT_EQ(large->GetTotalStrength(), CFixedPoint(10000)) << "ten full regiments";
		CArmy* arrival = ArmyOf(5, 2);
		// The id is kept because merging destroys the arriving army; its pointer must not be used
		// after the daily pass.
		const CIdPair arrivalId = arrival->GetPair();
		CRallyPoint point(2, true, false);
		point.AddUnit(arrivalId);
		point.DailyUpdate(Tag(FRA));
		EXPECT_TRUE(point.GetUnits().empty());
		EXPECT_EQ(FindObjectById(arrivalId), nullptr) << "the arrival joined another army";
		EXPECT_EQ(large->GetNumSubUnits(), 15) << (largerFirst ? "larger first" : "smaller first");
		EXPECT_EQ(small->GetNumSubUnits(), 6);
		// Both armies go before the next round, or the merged army of 15 would still stand in the
		// province.
		Delete(large);
		Delete(small);
	}
}

TEST_F(RallyPointTest, AnArrivalTooLargeForEveryArmyThereStaysApart)
{
	CArmy* standing = ArmyOf(11, 2);
	CArmy* arrival = ArmyOf(5, 2);
	CRallyPoint point(2, true, false);
	point.AddUnit(arrival->GetPair());
	point.DailyUpdate(Tag(FRA));
	EXPECT_TRUE(point.GetUnits().empty());
	EXPECT_EQ(standing->GetNumSubUnits(), 11);
	EXPECT_EQ(arrival->GetNumSubUnits(), 5);
}

TEST_F(RallyPointTest, AFleetArrivingAtANavalPointJoinsTheStrongestFleet)
{
	// The weaker fleet is raised first, so taking the first one found would give the wrong result.
	// Two ships plus the arriving one make 3.
	CNavy* weak = RaiseNavy(FRA, {"frigates"});
	CNavy* strong = RaiseNavy(FRA, {"liners", "liners"});
	CNavy* arrival = RaiseNavy(FRA, {"frigates"});
	CRallyPoint point(SEA, true, true);
	point.AddUnit(arrival->GetPair());
	point.DailyUpdate(Tag(FRA));
	EXPECT_EQ(strong->GetNumSubUnits(), 3);
	EXPECT_EQ(weak->GetNumSubUnits(), 1);
}

TEST_F(RallyPointTest, EachPointTakesOnlyUnitsOfItsKindThatExist)
{
	CArmy* army = ArmyOf(1, 1);
	CNavy* navy = RaiseNavy(FRA);
	CRallyPoint naval(SEA, true, true);
	naval.AddUnit(army->GetPair());
	naval.AddUnit(navy->GetPair());
	EXPECT_EQ(naval.GetUnits(), std::vector<CIdPair>{navy->GetPair()}) << "a naval point ignores armies";
	CRallyPoint land(2, true, false);
	land.AddUnit(navy->GetPair());
	// No unit has this id, so it is ignored when added instead of waiting in the list for a daily
	// pass.
	land.AddUnit(CIdPair{41, 999999});
	land.AddUnit(army->GetPair());
	EXPECT_EQ(land.GetUnits(), std::vector<CIdPair>{army->GetPair()});
}

TEST_F(RallyPointTest, UnitsLostOrSentElsewhereAreDroppedAndMarchersStay)
{
	CArmy* lost = ArmyOf(1, 1);
	CArmy* elsewhere = ArmyOf(1, 1);
	CArmy* marching = ArmyOf(1, 1);
	CArmy* waiting = ArmyOf(1, 1);
	CRallyPoint point(4, false, false);
	// None of the four stands in province 4. One path ends there and one ends in 2; the army
	// without a path stays listed, as it has not been sent elsewhere.
	for (CUnit* unit : std::vector<CUnit*>{lost, elsewhere, marching, waiting})
		point.AddUnit(unit->GetPair());
	elsewhere->SetPath(Path({2}), true);
	marching->SetPath(Path({2, 4}), true);
	Delete(lost);
	point.DailyUpdate(Tag(FRA));
	EXPECT_EQ(point.GetUnits(), (std::vector<CIdPair>{marching->GetPair(), waiting->GetPair()}));
}

TEST_F(RallyPointTest, RemovingAPointStopsOnlyTheUnitsMarchingToIt)
{
	CArmy* marching = ArmyOf(1, 1);
	CArmy* elsewhere = ArmyOf(1, 1);
	Country(FRA)->SetRallyPoint(4, false, false);
	CRallyPoint* point = Country(FRA)->FindRallyPoint(4, false);
	point->AddUnit(marching->GetPair());
	point->AddUnit(elsewhere->GetPair());
	marching->SetPath(Path({2, 4}), true);
	elsewhere->SetPath(Path({2}), true);
	EXPECT_TRUE(Country(FRA)->RemoveRallyPoint(4, false));
	EXPECT_FALSE(marching->IsMoving());
	EXPECT_TRUE(elsewhere->IsMoving());
	// The army was halted by the first removal, so it has to march again for the removal by kind
	// to have something to stop. The point is also looked up anew, since the earlier pointer
	// belonged to the removed one.
	marching->SetPath(Path({2, 4}), true);
	Country(FRA)->SetRallyPoint(4, false, false);
	Country(FRA)->FindRallyPoint(4, false)->AddUnit(marching->GetPair());
	Country(FRA)->RemoveRallyPointsOfKind(false);
	EXPECT_FALSE(marching->IsMoving());
}

TEST_F(RallyPointTest, APointNeedsAnEnterableProvinceAndANavalOneAnOwnedPort)
{
	// A naval point belongs in the port's land province: VAL may use 4 but not the sea zone
	// itself. FRA may gather armies in 2 but no fleets.
	struct
	{
		bool naval;
		int country;
		int province;
		bool expected;
	} cases[] = {
		{false, FRA, 2, true},
		{true, FRA, 2, false},
		{true, VAL, 4, true},
		{true, VAL, SEA, false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CanPlaceRallyPoint(c.naval, Tag(c.country), *At(c.province)), c.expected)
			<< c.naval << " " << c.country << " " << c.province;
}

TEST_F(RallyPointTest, TheCountrysDailyPassRunsItsRallyPoints)
{
	CArmy* standing = ArmyOf(4, 2);
	CArmy* arrival = ArmyOf(2, 2);
	Country(FRA)->SetRallyPoint(2, false, true);
	Country(FRA)->FindRallyPoint(2, false)->AddUnit(arrival->GetPair());
	Country(FRA)->DailyUpdate();
	EXPECT_TRUE(Country(FRA)->FindRallyPoint(2, false)->GetUnits().empty());
	EXPECT_EQ(standing->GetNumSubUnits(), 6);
}
}
