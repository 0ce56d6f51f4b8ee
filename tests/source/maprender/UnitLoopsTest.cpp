// Which loop of its model a unit shows by its display state: the standing model, the marching loop, the retreat loop
// (a retreat marches where the model has no retreat of its own), and the plain model where the culture has no loop.
#include "ProvinceGraphicsWorld.h"

#include <string>

namespace
{
class UnitLoopsTest : public CProvinceGraphicsWorld
{
protected:
	static constexpr int LOOP_LAND = 2;

	void SetUp() override
	{
		CProvinceGraphicsWorld::SetUp();
		auto loops = ReaderOver("objectTypes = {\n"
								"\tarrowType = { name = \"latingfx_infantry_walk\" }\n"
								"\tarrowType = { name = \"latingfx_infantry_attack\" }\n"
								"\tarrowType = { name = \"latingfx_infantry_retreat\" }\n"
								"\tarrowType = { name = \"latingfx_cavalry_walk\" }\n"
								"}\n",
			"interface/loops.gfx");
		m_Screen.Graphics().Read(*loops);
	}
};
}

TEST_F(UnitLoopsTest, AUnitShowsTheLoopOfItsState)
{
	struct
	{
		const char* name;
		const char* brigade;
		bool moving;
		bool retreating;
		int slot;
		const char* model;
	} cases[] = {
		{"standing", "line", false, false, 7, "latingfx_infantry"},
		{"marching", "line", true, false, 8, "latingfx_infantry_walk"},
		{"retreating", "line", true, true, 8, "latingfx_infantry_retreat"},
		{"standing cavalry", "horse", false, false, 7, "latingfx_cavalry"},
		{"marching cavalry", "horse", true, false, 8, "latingfx_cavalry_walk"},
		{"cavalry without a retreat loop", "horse", true, true, 8, "latingfx_cavalry_walk"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		CArmy* army = RaiseArmy(FRA, LOOP_LAND, {c.brigade});
		if (c.moving)
			army->SetPath(Path({1}), true);
		army->SetRetreating(c.retreating);
		Update(LOOP_LAND);
		EXPECT_EQ(SlotModel(LOOP_LAND, c.slot), c.model);
		Delete(army);
		Update(LOOP_LAND);
		EXPECT_EQ(SlotModel(LOOP_LAND, c.slot), "");
	}
}

// An army that sets out leaves its standing model for the marching loop, and takes the standing one again on arrival.
TEST_F(UnitLoopsTest, SettingOutAndArrivingSwapTheModels)
{
	CArmy* army = RaiseArmy(FRA, LOOP_LAND);
	Update(LOOP_LAND);
	EXPECT_EQ(SlotModel(LOOP_LAND, 7), "latingfx_infantry");
	army->SetPath(Path({1}), true);
	Update(LOOP_LAND);
	EXPECT_EQ(SlotModel(LOOP_LAND, 7), "");
	EXPECT_EQ(SlotModel(LOOP_LAND, 8), "latingfx_infantry_walk");
	army->SetPath(Path({}), true);
	Update(LOOP_LAND);
	EXPECT_EQ(SlotModel(LOOP_LAND, 7), "latingfx_infantry");
	EXPECT_EQ(SlotModel(LOOP_LAND, 8), "");
}
