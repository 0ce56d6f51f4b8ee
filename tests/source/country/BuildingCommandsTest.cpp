/*
 * Checks how a province's building is ordered, paid for, finished, pulled down, saved and handed
 * to a new owner. Orders go through the commands, which put a construction into the province's
 * queue and charge the owner; passing days moves it on until the building stands. Several tests
 * also compare the owner's count of buildings under construction with the queue, since the two
 * have to change together. Some tests put constructions into the queue directly, to set their
 * dates or to get past the command's own checks.
 */
#include "CommandWorld.h"

#include "country/ConstructBuildingCommand.h"
#include "country/DestroyBuildingCommand.h"
#include "map/BuildingConstruction.h"
#include "rules/Building.h"

namespace
{
// FRA holds provinces 1 and 2, GBR holds 3, and each has 100 in its treasury, so the amounts
// expected below are what is left of 100 unless a test sets another sum.
class BuildingCommandsTest : public CCommandWorld
{
protected:
	void SetUp() override
	{
		CCommandWorld::SetUp();
		Own("FRA", 1);
		Own("FRA", 2);
		Own("GBR", 3);
		for (const char* tag : {"FRA", "GBR"})
		{
			Country(tag).UpdateModifiers();
			Country(tag).SetTreasury(CFixedPoint(100));
		}
	}

	// Null both when the queue is shorter than the index and when the entry is another kind of
	// construction. The queue keeps ownership, so the pointer must not be used once the item has
	// left it.
	const CBuildingConstruction* Item(int province, std::size_t index = 0)
	{
		const auto& queue = Province(province).GetConstructions();
		return index < queue.size() ? dynamic_cast<const CBuildingConstruction*>(queue[index].get()) : nullptr;
	}
};
}

TEST_F(BuildingCommandsTest, TheOwnerPaysAndTheBuildingStandsWhenItsMonthsAreOver)
{
	CCountry& france = Country("FRA");
	Run(new CConstructBuildingCommand(Building("workshop"), 1));
	ASSERT_NE(Item(1), nullptr);
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(50));
	EXPECT_EQ(france.GetLedger().GetThisMonthExpense()[EXPENSE_BUILDINGS_OTHER], CFixedPoint(50));
	EXPECT_EQ(france.GetNumBuildingsUnderConstruction(*Building("workshop")), 1);
	// The end is counted in calendar months, so the number of days depends on the start date; the
	// test therefore passes the item's own duration further down instead of a fixed number.
	CDate end = m_State->GetDate();
	end.AddMonths(2);
	EXPECT_EQ(Item(1)->GetEndDate(), end);
	Run(new CConstructBuildingCommand(Building("fort1"), 1));
	EXPECT_EQ(Province(1).GetConstructions().size(), 1u) << "one building at a time";

	PassDays(1, Item(1)->GetDuration());
	EXPECT_TRUE(Province(1).GetConstructions().empty());
	EXPECT_TRUE(Province(1).HasBuilding(*Building("workshop")));
	EXPECT_EQ(france.GetNumBuildingsUnderConstruction(*Building("workshop")), 0);
	// The whole list is compared, so a second message of any type would fail here too.
	EXPECT_EQ(m_Idler.types, std::vector<std::string>{"BUILDING_DONE"});
}

TEST_F(BuildingCommandsTest, BuildingsOfAProvinceRiseTogether)
{
	// The items are added without the command, which would refuse the second one while the first
	// is in the queue; the queue itself takes both.
	for (const char* name : {"workshop", "fort1"})
	{
		auto item = std::make_unique<CBuildingConstruction>(Building(name));
		CDate end = m_State->GetDate();
		end.AddHours(3 * CDate::HOURS_PER_DAY);
		item->SetDates(m_State->GetDate(), end);
		Province(1).AddConstruction(std::move(item));
	}
	PassDays(1, 2);
	// Two of three days are 66.7 percent, cut down to 66.
	EXPECT_EQ(Item(1, 0)->GetPercent(), 66);
	EXPECT_EQ(Item(1, 1)->GetPercent(), 66);
	PassDays(1, 1);
	EXPECT_TRUE(Province(1).HasBuilding(*Building("workshop")));
	EXPECT_TRUE(Province(1).HasBuilding(*Building("fort1")));
}

TEST_F(BuildingCommandsTest, WhoPaysWhatForABuilding)
{
	m_Idler.instant = true;
	struct
	{
		const char* what;
		const char* building;
		int province;
		double treasury;
		bool queued;
		double left;
		// Compared only in the rows where the order is accepted; a refused row stops before the
		// ledger is looked at.
		int category;
	} cases[] = {
		{"a player short of money", "workshop", 1, 10, false, 10, EXPENSE_BUILDINGS_OTHER},
		{"the computer pays what it has", "workshop", 3, 10, true, 0, EXPENSE_BUILDINGS_OTHER},
		{"the computer in debt ends at nothing", "workshop", 3, -5, true, 0, EXPENSE_BUILDINGS_OTHER},
		{"a fort", "fort1", 1, 100, true, 60, EXPENSE_BUILDINGS},
		{"no such province", "workshop", 40, 100, false, 100, EXPENSE_BUILDINGS},
	};
	for (const auto& c : cases)
	{
		CCountry& owner = c.province == 3 ? Country("GBR") : Country("FRA");
		// Province 40 stands for one that doesn't exist, so its row watches province 1 and FRA's
		// money instead. Clearing matters for the two GBR rows: both order in province 3, and an
		// item left from the first would block the second.
		Province(c.province < 6 ? c.province : 1).ClearConstructions();
		owner.GetLedger().Reset();
		owner.SetTreasury(Fixed(c.treasury));
		Run(new CConstructBuildingCommand(Building(c.building), c.province));
		const int province = c.province < 6 ? c.province : 1;
		EXPECT_EQ(!Province(province).GetConstructions().empty(), c.queued) << c.what;
		EXPECT_EQ(owner.GetTreasury(), Fixed(c.left)) << c.what;
		if (!c.queued)
			continue;
		// The expense must equal the money actually taken: for the fort 100 - 60 = 40.
		EXPECT_EQ(owner.GetLedger().GetThisMonthExpense()[c.category], Fixed(c.treasury - c.left)) << c.what;
		CDate tomorrow = m_State->GetDate();
		tomorrow.AddHours(CDate::HOURS_PER_DAY);
		EXPECT_EQ(Item(province)->GetEndDate(), tomorrow) << c.what << ": built instantly";
	}
}

TEST_F(BuildingCommandsTest, ABuildingOfOnePerCountryIsOrderedOnce)
{
	Province(2).AddBuilding(Building("academy"), false);
	Run(new CConstructBuildingCommand(Building("academy"), 1));
	EXPECT_TRUE(Province(1).GetConstructions().empty()) << "another province holds it";
	// With the standing academy gone, only the one ordered next can be the reason for the last
	// refusal.
	Province(2).RemoveBuilding(Building("academy"), false);
	Run(new CConstructBuildingCommand(Building("academy"), 2));
	ASSERT_EQ(Province(2).GetConstructions().size(), 1u);
	Run(new CConstructBuildingCommand(Building("academy"), 1));
	EXPECT_TRUE(Province(1).GetConstructions().empty()) << "one is under construction";
}

TEST_F(BuildingCommandsTest, OnlyABuildingTheProvinceHoldsIsPulledDown)
{
	Province(1).AddBuilding(Building("workshop"), false);
	// Three orders that must change nothing: a building the province lacks, the placeholder for no
	// building, and a province that doesn't exist.
	Run(new CDestroyBuildingCommand(Building("fort1"), 1));
	Run(new CDestroyBuildingCommand(BuildingDatabase::GetNoBuilding(), 1));
	Run(new CDestroyBuildingCommand(Building("workshop"), 77));
	EXPECT_TRUE(Province(1).HasBuilding(*Building("workshop")));
	Run(new CDestroyBuildingCommand(Building("workshop"), 1));
	EXPECT_FALSE(Province(1).HasBuilding(*Building("workshop")));
	EXPECT_EQ(Country("FRA").GetNumProvincesWithBuilding(*Building("workshop")), 0);
}

TEST_F(BuildingCommandsTest, TheQueueIsSavedWithTheProvinceAndItsProgressKnownAtOnce)
{
	auto item = std::make_unique<CBuildingConstruction>(Building("workshop"));
	CDate end = m_State->GetDate();
	end.AddHours(10 * CDate::HOURS_PER_DAY);
	item->SetDates(m_State->GetDate(), end);
	Province(1).AddConstruction(std::move(item));
	PassDays(1, 4);
	const std::string text = WrittenMembers(Province(1));
	// Emptying the queue brings the count to 0, so the 1 found after reading can only come from
	// the saved text.
	Province(1).ClearConstructions();
	EXPECT_EQ(Country("FRA").GetNumBuildingsUnderConstruction(*Building("workshop")), 0);
	ReadProvince(1, text);
	ASSERT_NE(Item(1), nullptr);
	EXPECT_TRUE(Item(1)->IsLoaded());
	// Four of ten days give 40 percent and leave 6, without a day passing after the read.
	EXPECT_EQ(Item(1)->GetPercent(), 40);
	EXPECT_EQ(Item(1)->GetRemaining(), 6);
	EXPECT_EQ(Country("FRA").GetNumBuildingsUnderConstruction(*Building("workshop")), 1) << "the count is rebuilt";
	EXPECT_EQ(WrittenMembers(Province(1)), text);
}

TEST_F(BuildingCommandsTest, ACaptureEndsTheQueueAndACessionHandsItOver)
{
	CCountry& france = Country("FRA");
	Run(new CConstructBuildingCommand(Building("workshop"), 1));
	// The second order goes to province 2 because a province with an item in its queue refuses
	// another.
	Run(new CConstructBuildingCommand(Building("fort1"), 2));
	Province(1).ResolveCapture(Tag("REB"));
	EXPECT_TRUE(Province(1).GetConstructions().empty());
	EXPECT_EQ(france.GetNumBuildingsUnderConstruction(*Building("workshop")), 0) << "no longer counted";

	Province(2).ChangeOwner(Tag("GBR"), m_State->GetDate(), false);
	ASSERT_EQ(Province(2).GetConstructions().size(), 1u);
	EXPECT_EQ(france.GetNumBuildingsUnderConstruction(*Building("fort1")), 0);
	EXPECT_EQ(Country("GBR").GetNumBuildingsUnderConstruction(*Building("fort1")), 1);
	// No day has passed since the order, so the full duration is still needed; the finished fort
	// then counts for GBR.
	PassDays(2, Item(2)->GetDuration());
	EXPECT_EQ(Country("GBR").GetNumProvincesWithBuilding(*Building("fort1")), 1);
	EXPECT_EQ(Country("GBR").GetNumBuildingsUnderConstruction(*Building("fort1")), 0);
}
