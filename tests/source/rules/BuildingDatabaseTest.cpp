#include "RulesTestSupport.h"

#include "core/LogChannels.h"
#include "rules/BuildingDatabase.h"

#include <string>
#include <vector>

namespace
{
class BuildingDatabaseTest : public CModifierTest
{
protected:
	void TearDown() override
	{
		BuildingDatabase::DestroyInstance();
		CModifierTest::TearDown();
	}

	static BuildingDatabase& Load(const std::string& text)
	{
		auto reader = ReaderOver(text, "buildings.txt");
		BuildingDatabase::GetInstance()->Load(*reader);
		return *BuildingDatabase::GetInstance();
	}

	static const CBuilding& Get(const char* name) { return *BuildingDatabase::GetInstance()->GetBuilding(name); }

	CCapturedLog m_Log;
};
}

// Every chain takes the next slot in index order; each building's level counts the chain below it, and its slot
// and category are those of the chain's first building. A building may come before the one it upgrades.
TEST_F(BuildingDatabaseTest, ChainsShareTheSlotAndCategoryOfTheirFirstBuilding)
{
	BuildingDatabase& database = Load("wall = { category = 1 }\n"
									  "tower = { previous = wall category = 5 }\n"
									  "keep = { previous = tower }\n"
									  "lighthouse = { previous = beacon }\n"
									  "beacon = { category = 2 }\n"
									  "folly = { previous = nothing_at_all }\n");
	struct
	{
		const char* name;
		int slot;
		int level;
		int category;
	} cases[] = {{"nobuilding", 0, 0, -1}, {"wall", 1, 1, 1}, {"tower", 1, 2, 1}, {"keep", 1, 3, 1},
		{"lighthouse", 2, 2, 2}, {"beacon", 2, 1, 2}, {"folly", 3, 1, -1}};
	for (const auto& c : cases)
	{
		const CBuilding& building = Get(c.name);
		EXPECT_EQ(building.GetSlot(), c.slot) << c.name;
		EXPECT_EQ(building.GetLevel(), c.level) << c.name;
		EXPECT_EQ(building.GetCategory(), c.category) << c.name;
	}
	EXPECT_EQ(database.GetNumSlots(), 4);
	EXPECT_EQ(Get("keep").GetPrevious(), &Get("tower"));
	EXPECT_EQ(Get("folly").GetPrevious(), BuildingDatabase::GetNoBuilding());
	EXPECT_EQ(Get("folly").GetPreviousName(), "nothing_at_all");
	EXPECT_TRUE(m_Log.On(LOG_ERROR).empty());
}

// An empty file leaves the placeholder alone, at index 0 in slot 0; lookups of unknown names and indices outside
// the list give the placeholder; of two buildings of one name the later is found and both stay listed.
TEST_F(BuildingDatabaseTest, LookupsFallBackToThePlaceholder)
{
	BuildingDatabase& empty = Load("");
	ASSERT_EQ(empty.GetNumBuildings(), 1);
	EXPECT_FALSE(empty.GetByIndex(0)->IsValid());
	EXPECT_EQ(empty.GetByIndex(0)->GetSlot(), 0);
	EXPECT_EQ(empty.GetNumSlots(), 1);

	BuildingDatabase& database = Load("mill = { cost = 1 }\nmill = { cost = 2 }\n");
	EXPECT_EQ(database.GetNumBuildings(), 3);
	EXPECT_EQ(Get("mill").GetCost(), CFixedPoint(2));
	EXPECT_EQ(Get("mill").GetIndex(), 2);
	for (int index : {-1, 3, 1000000})
		EXPECT_EQ(database.GetByIndex(index), BuildingDatabase::GetNoBuilding()) << index;
	EXPECT_EQ(database.GetBuilding("Mill"), BuildingDatabase::GetNoBuilding());
}

// The highest level of a slot; of two of equal level the lower index; the placeholder for a slot nobody has.
TEST_F(BuildingDatabaseTest, TheTopOfASlotIsItsHighestBuilding)
{
	BuildingDatabase& database = Load("road = { }\nstone_road = { previous = road }\npost_road = { previous = road }\n"
									  "granary = { }\n");
	EXPECT_EQ(database.GetTopBuildingOfSlot(1), &Get("stone_road"));
	EXPECT_EQ(database.GetTopBuildingOfSlot(2), &Get("granary"));
	EXPECT_EQ(database.GetTopBuildingOfSlot(3), BuildingDatabase::GetNoBuilding());
	EXPECT_EQ(database.GetTopBuildingOfSlot(0), BuildingDatabase::GetNoBuilding());
}

// Flags are set by "yes" alone; cost, time and the modifier are read; a block under a key the building does not
// know is reported with the file and line and skipped whole, so the keys after it stay the building's.
TEST_F(BuildingDatabaseTest, ReadsItsKeysAndSkipsUnknownBlocksWhole)
{
	Load("fort = {\n"
		 "\tonmap = no\n"
		 "\tone_per_country = maybe\n"
		 "\tdestroy_on_conquest = yes\n"
		 "\tspare_on_core = yes\n"
		 "\tstrange = { cost = 5 time = 9 }\n"
		 "\tcost = 12.5\n"
		 "\ttime = 30\n"
		 "\tmodifier = { fort_level = 1 }\n"
		 "}\n"
		 "depot = { modifier = { depot_level = 0.5 } }\n");
	const CBuilding& fort = Get("fort");
	EXPECT_FALSE(fort.IsOnMap());
	EXPECT_FALSE(fort.IsOnePerCountry());
	EXPECT_TRUE(fort.IsDestroyedOnConquest());
	EXPECT_TRUE(fort.IsSparedOnCore());
	EXPECT_EQ(fort.GetCost(), CFixedPoint::FromRaw(12500));
	EXPECT_EQ(fort.GetTime(), 30);
	EXPECT_TRUE(fort.IsFort());
	EXPECT_FALSE(fort.IsDepot());
	EXPECT_TRUE(Get("depot").IsDepot());
	EXPECT_EQ(m_Log.On(LOG_ERROR), (std::vector<std::string>{"Unknown key 'strange' in building fort in file buildings.txt : 6\n"}));
}

// A loop of "previous" links is cut where the walk from the lowest index first meets a building again; a
// building that names itself starts its own chain. Each cut is one error line.
TEST_F(BuildingDatabaseTest, ALoopOfPreviousBuildingsIsCutAtLoad)
{
	Load("a = { previous = c }\nb = { previous = a }\nc = { previous = b }\nd = { previous = b }\n"
		 "self = { previous = self }\n");
	struct
	{
		const char* name;
		int level;
	} cases[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 3}, {"self", 1}};
	for (const auto& c : cases)
		EXPECT_EQ(Get(c.name).GetLevel(), c.level) << c.name;
	EXPECT_EQ(Get("d").GetSlot(), Get("a").GetSlot());
	EXPECT_NE(Get("self").GetSlot(), Get("a").GetSlot());
	EXPECT_EQ(m_Log.On(LOG_ERROR),
		(std::vector<std::string>{"Building a in buildings.txt comes back to itself through 'previous'; it starts a chain of its own\n",
			"Building self in buildings.txt comes back to itself through 'previous'; it starts a chain of its own\n"}));
}
