/*
 * Checks what a CUnitList answers about the units it holds: sums of strength and cost, counts by
 * kind, hostility and whether they can merge. The tests raise armies, navies and rebels in the
 * shared world, gather them with ListOf and compare the answers with figures worked out from the
 * regiments raised. Those figures rest on the world's templates, where a full line regiment has
 * 1000 men and liners count 3 ships. Steps within a test build on each other: a war, a retreat or
 * a filled plan stays in force for the lines after it.
 */
#include "MilitaryTestWorld.h"

#include "rules/SubUnitTypeCounts.h"

#include <functional>

namespace
{
class UnitListTest : public CMilitaryTestWorld
{
protected:
	// The list belongs to no province, so a test can mix units of different countries and places
	// in it.
	static CUnitList ListOf(const std::vector<CUnit*>& units)
	{
		CUnitList list;
		for (CUnit* unit : units)
			list.PushBack(unit);
		return list;
	}
};
}

TEST_F(UnitListTest, EverySumOfAnEmptyListIsZero)
{
	const CUnitList empty;
	// Fixed-point results are compared by their raw value, so even a fraction of a man would show
	// as non-zero.
	const std::vector<std::function<int(const CUnitList&)>> sums = {
		[](const CUnitList& l) { return l.GetTotalStrength().GetRaw(); },
		[](const CUnitList& l) { return l.GetArmyStrength().GetRaw(); },
		[](const CUnitList& l) { return l.GetNavalStrength(); },
		[](const CUnitList& l) { return l.GetMaxStrength().GetRaw(); },
		[](const CUnitList& l) { return l.GetPlannedStrength().GetRaw(); },
		[](const CUnitList& l) { return l.GetInfantryStrength().GetRaw(); },
		[](const CUnitList& l) { return l.GetNumSubUnits(); },
		[](const CUnitList& l) { return l.GetNumRegiments(CCountryTag()); },
		[](const CUnitList& l) { return l.GetPlannedSize(); },
		[](const CUnitList& l) { return l.GetTotalFrontageRaw().GetRaw(); },
		[](const CUnitList& l) { return static_cast<int>(l.GetSupplyUse()); },
		[](const CUnitList& l) { return l.GetReinforceCost(); },
		[](const CUnitList& l) { return l.GetMaintenance(); },
		[](const CUnitList& l) { return l.GetTransportCapacity(); },
		[](const CUnitList& l) { return l.GetWarshipCount(); },
		[](const CUnitList& l) { return l.GetAverageMorale().GetRaw(); },
		[](const CUnitList& l) { return l.CountFieldArmies(false); },
		[](const CUnitList& l) { return l.GetHostileArmyStrength(CCountryTag()); },
	};
	for (std::size_t i = 0; i < sums.size(); ++i)
		EXPECT_EQ(sums[i](empty), 0) << i;
	// An empty list answers no here, although "all are hostile" would hold trivially for no units.
	EXPECT_FALSE(empty.AreAllHostileTo(RaiseArmy(FRA, 1)));
	EXPECT_FALSE(empty.CanMerge());
	// Units without regiments have no morale to average.
	EXPECT_EQ(ListOf({RaiseArmy(FRA, 1, {})}).GetAverageMorale(), CFixedPoint());
}

TEST_F(UnitListTest, CostsAreCutToWholeUnitsUnitByUnit)
{
	std::vector<CUnit*> units;
	for (int i = 0; i < 3; ++i)
	{
		CArmy* army = RaiseArmy(FRA, 1);
		// 0.600 men short of 1000, at one man of manpower each.
		army->GetSubUnits()[0]->SetStrength(CFixedPoint::FromRaw(999400));
		EXPECT_EQ(army->GetReinforceCost(), CFixedPoint::FromRaw(600));
		units.push_back(army);
	}
	const CUnitList list = ListOf(units);
	// Each army's 0.600 is cut to 0 before adding. Summing first would give 1.800, cut to 1.
	EXPECT_EQ(list.GetReinforceCost(), 0);
	EXPECT_EQ(list.GetMaintenance(), 3000);
	// The navy joins the vector, not the list built earlier, so a new list is needed to count it.
	// It adds nothing to the maintenance.
	units.push_back(RaiseNavy(FRA, {"liners"}));
	EXPECT_EQ(ListOf(units).GetMaintenance(), 3000);
}

TEST_F(UnitListTest, RebelsAreEveryonesEnemyAndACountryNeverItsOwn)
{
	CArmy* rebels = RaiseArmy(REB, 2, {"line"});
	CArmy* french = RaiseArmy(FRA, 2, {"line", "horse"});
	CNavy* fleet = RaiseNavy(GBR, {"liners"});
	const CUnitList province = ListOf({rebels, french, fleet});
	EXPECT_TRUE(province.HasUnitAtWarWith(Tag(FRA)));
	EXPECT_EQ(province.GetHostileArmyStrength(Tag(FRA)), 1000);
	EXPECT_EQ(province.GetHostileArmyRegiments(Tag(FRA)), 1);
	EXPECT_EQ(province.GetHostileArmyStrength(Tag(REB)), 2000);
	EXPECT_EQ(province.GetHostileNavalStrength(Tag(REB)), 3);
	// The two French regiments and the British liners; the rebels' own regiment is left out.
	EXPECT_EQ(province.GetHostileSubUnits(Tag(REB)), 3);
	EXPECT_EQ(province.GetHostileSubUnits(Tag(VAL)), 1);
	// At war, a country's own armies are still not its enemies.
	StartWar(FRA, GBR);
	EXPECT_EQ(ListOf({french}).GetHostileArmyStrength(Tag(FRA)), 0);
	EXPECT_FALSE(ListOf({french}).HasUnitAtWarWith(Tag(FRA)));
	EXPECT_EQ(province.GetHostileNavalStrength(Tag(FRA)), 3);
	EXPECT_TRUE(ListOf({rebels}).AreAllHostileTo(french));
	EXPECT_FALSE(province.AreAllHostileTo(french));
}

TEST_F(UnitListTest, CountsAndSumsByKind)
{
	CArmy* french = RaiseArmy(FRA, 1, {"line", "militia", "horse"});
	CArmy* british = RaiseArmy(GBR, 1, {"line"});
	CNavy* fleet = RaiseNavy(FRA, {"liners", "frigates", "transports"});
	const CUnitList list = ListOf({french, british, fleet});
	EXPECT_EQ(list.GetNumRegiments(Tag(FRA)), 3);
	// A tag that names no country counts the regiments of every owner: three French and one
	// British, without the ships.
	EXPECT_EQ(list.GetNumRegiments(CCountryTag()), 4);
	EXPECT_EQ(list.GetNumRegiments(CCountryTag("XXX", -1)), 4);
	// Militia counts towards infantry strength, giving 3 x 1000, but not towards the infantry type
	// below, which finds only the two line regiments.
	EXPECT_EQ(list.GetInfantryStrength(), CFixedPoint(3000));
	EXPECT_EQ(list.CountSubUnitsOfType(SUBUNIT_INFANTRY), 2);
	EXPECT_EQ(list.GetWarshipCount(), 5);
	EXPECT_EQ(list.GetTransportShipCount(), 4);
	EXPECT_EQ(list.GetNavalStrength(), 9);
	EXPECT_EQ(list.GetArmyStrength(), CFixedPoint(4000));
	EXPECT_EQ(list.GetTransportSize(), 7);
	EXPECT_EQ(list.GetNavalTransportCapacity(), 2);
	// Men and ships are added together: four regiments of 1000 and 3 + 2 + 4 ships.
	EXPECT_EQ(list.GetMaxStrength(), CFixedPoint(4009));
	CSubUnitTypeCounts counts;
	// A leftover count shows that GetTypeCounts replaces what the object held instead of adding to
	// it.
	counts.SetCurrent(SUBUNIT_GALLEY, 5);
	list.GetTypeCounts(counts);
	EXPECT_EQ(counts.GetCurrent(SUBUNIT_GALLEY), 0);
	EXPECT_EQ(counts.GetCurrent(SUBUNIT_INFANTRY), 2000);
	EXPECT_EQ(counts.GetMaximum(SUBUNIT_BIG_SHIP), 3);

	// The AI's planning copies.
	list.FillPlannedSubUnits();
	EXPECT_EQ(list.GetNumPlannedSubUnits(), 4);
	EXPECT_EQ(list.GetPlannedSize(), 4000 + 3);
	EXPECT_EQ(list.GetPlannedTransportCapacity(), 2);
	// Filling the plan leaves the real regiment with its army.
	EXPECT_EQ(french->GetSubUnits()[0]->GetHolder(), french);
	list.ClearPlannedSubUnits();
	EXPECT_EQ(list.GetPlannedStrength(), CFixedPoint());
}

TEST_F(UnitListTest, FieldArmiesMergingAndLeaving)
{
	CArmy* marching = RaiseArmy(FRA, 1, {"line"});
	CArmy* slow = RaiseArmy(FRA, 1, {"militia"});
	CArmy* garrison = RaiseArmy(FRA, 1, {"Garrison"});
	const CUnitList list = ListOf({marching, slow, garrison, RaiseNavy(FRA)});
	EXPECT_EQ(list.CountFieldArmies(false), 2);
	// The count reads this setting when asked for true, so it must be set first; at 3, one of the
	// two field armies drops out.
	NAI::GARRISON_SPEED = CFixedPoint(3);
	EXPECT_EQ(list.CountFieldArmies(true), 1);
	EXPECT_EQ(ListOf({RaiseArmy(FRA, 1, {})}).CountFieldArmies(true), 0);

	EXPECT_TRUE(ListOf({marching, slow}).CanMerge());
	slow->SetRetreating(true);
	EXPECT_FALSE(ListOf({marching, slow}).CanMerge());
	// Armies in different provinces cannot merge, and below, neither can a single one.
	EXPECT_FALSE(ListOf({marching, RaiseArmy(FRA, 2)}).CanMerge());
	EXPECT_FALSE(ListOf({marching}).CanMerge());

	// Standing where its country may not go, a unit must leave; rebels never have to.
	CArmy* intruder = RaiseArmy(FRA, 4);
	CArmy* rebels = RaiseArmy(REB, 4);
	// This asks the province's own list, which holds both armies because they were raised there.
	Province(4)->GetUnits().FlagUnitsWithoutAccess();
	EXPECT_TRUE(intruder->IsLeaving());
	EXPECT_FALSE(rebels->IsLeaving());
	// By now the intruder is flagged as leaving, and its list is not hostile to the rebels,
	// although French regiments count as hostile to rebels in the sums tested above.
	EXPECT_FALSE(ListOf({intruder}).AreAllHostileTo(rebels));
}
