#include "../map/MapFixture.h"
#include "TriggerTestSupport.h"

#include "core/LogChannels.h"

namespace
{
using ProvinceGroupFactoryTest = CMapFixture;

// Whether the condition holds for no province in particular.
bool Holds(const char* condition)
{
	CScriptScope scope;
	return ReadCondition(condition)->Evaluate(scope);
}
}

// A key that is a region of the map, or else a continent, makes a block over the group's provinces.
TEST_F(ProvinceGroupFactoryTest, RegionsAndThenContinentsOfTheMapKeyBlocks)
{
	WriteMap({"aaabbbccc", "aaabbbccc", "aaabbbccc"});
	WriteMapFile("continent.txt", "mainland = { 1 2 3 }\ncoast = { 4 }\n");
	WriteMapFile("region.txt", "coast = { provinces = { 1 2 } }\n");
	Load();
	struct
	{
		const char* condition;
		bool holds;
	} cases[] = {
		{"coast = { province_id = 2 }", true},
		// The region comes before the continent of the same name.
		{"coast = { province_id = 4 }", false},
		{"mainland = { province_id = 3 }", true},
		{"mainland = { province_id = 4 }", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Holds(c.condition), c.holds) << c.condition;
	EXPECT_TRUE(Logged(LOG_ERROR).empty());

	// A group name with a single value is no block.
	EXPECT_TRUE(Holds("mainland = yes"));
	EXPECT_EQ(Logged(LOG_ERROR, "Unknown trigger-type mainland").size(), 1u);
}

TEST_F(ProvinceGroupFactoryTest, WithoutAMapAGroupNameIsUnknown)
{
	EXPECT_TRUE(Holds("coast = { always = no }"));
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"Unknown trigger-type coast in test.txt line : 1\n"});
}
