// The town around a city's fort: a city shows the town of its development level, a bigger one as the province
// develops; a province without a city shows none.
#include "ProvinceGraphicsWorld.h"

#include "rules/ModifierDatabase.h"

#include <string>

namespace
{
const char* const kTownTypes = "objectTypes = {\n"
							   "\tarrowType = { name = \"town_0\" }\n"
							   "\tarrowType = { name = \"town_1\" }\n"
							   "\tarrowType = { name = \"town_2\" }\n"
							   "\tarrowType = { name = \"town_3\" }\n"
							   "}\n";

// Province modifiers that raise the development level alone.
const char* const kDevelopmentModifiers = "cleared = { development_level = 1 }\n"
										  "settled = { development_level = 2.5 }\n"
										  "thriving = { development_level = 3 }\n"
										  "boom = { development_level = 5 }\n"
										  "blight = { development_level = -2 }\n";

class ProvinceTownTest : public CProvinceGraphicsWorld
{
protected:
	static constexpr int LAND = 2;

	void SetUp() override
	{
		CProvinceGraphicsWorld::SetUp();
		auto types = ReaderOver(kTownTypes, "interface/towns.gfx");
		m_Screen.Graphics().Read(*types);
		auto modifiers = ReaderOver(kDevelopmentModifiers, "town_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
	}

	void SetDevelopment(const char* modifier)
	{
		for (const char* name : {"cleared", "settled", "thriving", "boom", "blight"})
			Province(LAND)->RemoveProvinceModifier(*CModifierDatabase::GetInstance()->GetModifier(name));
		if (modifier != nullptr)
			Province(LAND)->AddProvinceModifier(modifier, -1);
	}
};
}

// The level follows the whole development level, from 0 to the walled city at 3; a province that is no city has no
// town at any level.
TEST(ProvinceTownLevel, FollowsTheDevelopmentOfCitiesOnly)
{
	struct
	{
		bool city;
		int development;
		bool shown;
		int level;
	} cases[] = {{true, 0, true, 0}, {true, 1, true, 1}, {true, 2, true, 2}, {true, 3, true, 3}, {true, 7, true, 3},
		{true, -1, true, 0}, {false, 0, false, 0}, {false, 3, false, 3}};
	for (const auto& c : cases)
	{
		int level = -5;
		EXPECT_EQ(CProvinceGraphics::GetTownModelLevel(c.city, c.development, level), c.shown) << c.development;
		EXPECT_EQ(level, c.level) << c.development;
	}
	EXPECT_STREQ(CProvinceGraphics::GetTownModelName(0), "town_0");
	EXPECT_STREQ(CProvinceGraphics::GetTownModelName(3), "town_3");
	EXPECT_STREQ(CProvinceGraphics::GetTownModelName(9), "town_3");
}

// Frame by frame: the city's town grows with its development and shrinks back, keeps its model while the level
// stays, and goes when the province stops being a city.
TEST_F(ProvinceTownTest, TheTownGrowsWithTheDevelopment)
{
	Province(LAND)->SetCity(true, false);
	struct
	{
		const char* modifier;
		const char* model;
	} steps[] = {{nullptr, "town_0"}, {"cleared", "town_1"}, {"settled", "town_2"}, {"thriving", "town_3"}, {"boom", "town_3"},
		{"blight", "town_0"}, {"cleared", "town_1"}};
	for (const auto& step : steps)
	{
		SCOPED_TRACE(step.modifier != nullptr ? step.modifier : "none");
		SetDevelopment(step.modifier);
		Update(LAND);
		EXPECT_EQ(SlotModel(LAND, CProvinceGraphics::SLOT_CITY), step.model);
		const CRenderObject* town = m_Provinces[LAND]->GetSlotModel(CProvinceGraphics::SLOT_CITY);
		Update(LAND);
		EXPECT_EQ(m_Provinces[LAND]->GetSlotModel(CProvinceGraphics::SLOT_CITY), town);
		const SVector3& slot = m_Provinces[LAND]->GetSlotPosition(CProvinceGraphics::SLOT_CITY);
		ASSERT_NE(town, nullptr);
		EXPECT_EQ(town->GetWorldMatrix().m[3][0], slot.x);
		EXPECT_EQ(town->GetWorldMatrix().m[3][2], slot.z);
	}
	Province(LAND)->SetCity(false, false);
	Update(LAND);
	EXPECT_EQ(m_Provinces[LAND]->GetSlotModel(CProvinceGraphics::SLOT_CITY), nullptr);
}
