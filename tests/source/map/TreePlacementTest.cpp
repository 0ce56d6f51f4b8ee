// The trees of a small tree picture: where they stand, how they turn, and the forest and woods they stamp.
#include "MapFixture.h"

#include "map/MapBitmap.h"
#include "map/Terrain.h"
#include "map/TreePlacement.h"

namespace
{
class TreePlacementTest : public CMapFixture
{
protected:
	// A map of 32 x 16 pixels of plains with the tree picture of 8 x 4 pixels: each tree pixel covers 4 x 4.
	CMap& LoadTreeMap()
	{
		const Rows provinces(16, std::string(32, 'a'));
		WriteMap(provinces, "", "tree_definition = \"trees.bmp\"\n");
		WriteMapFile("terrain.txt", "categories = {\n plains = { movement_cost = 1.0 }\n forest = { movement_cost = 1.25 }\n}\n"
									"plains = { type = plains color = { 0 } }\nforest = { type = forest color = { 3 } }\n"
									"woods = { type = forest color = { 10 } }\n");
		WritePicture("trees.bmp", {"1.2.....", ".4......", "........", "3......7"}, 8, [](char c) { return c == '.' ? 0 : c - '0'; });
		return Load();
	}
};
}

// Rows are scanned from the last, every other row staggered by half a tree; each tree turns by its own draw of the
// generator seeded 4321, whatever the synchronised stream holds.
TEST_F(TreePlacementTest, ThePlacementOfASmallPictureIsFixed)
{
	CMap& map = LoadTreeMap();
	const std::unique_ptr<CMapBitmap> picture = map.LoadTreeBitmap();
	ASSERT_NE(picture, nullptr);
	const std::vector<STreeInstance> trees = CTreePlacement::PlaceTrees(map, *picture);
	const struct
	{
		float x;
		float z;
		float rotation;
		int type;
		int cell;
	} golden[] = {
		{0.0f, 12.0f, 4.939282f, 2, 48},
		{28.0f, 12.0f, 2.181662f, 6, 55},
		{4.0f, 4.0f, 1.099557f, 3, 17},
		{2.0f, 0.0f, 3.979351f, 0, 0},
		{10.0f, 0.0f, 3.769911f, 1, 2},
	};
	ASSERT_EQ(trees.size(), std::size(golden));
	for (std::size_t k = 0; k < trees.size(); ++k)
	{
		EXPECT_FLOAT_EQ(trees[k].x, golden[k].x) << k;
		EXPECT_FLOAT_EQ(trees[k].z, golden[k].z) << k;
		EXPECT_NEAR(trees[k].rotation, golden[k].rotation, 1e-6f) << k;
		EXPECT_EQ(trees[k].type, golden[k].type) << k;
		EXPECT_EQ(trees[k].cell, golden[k].cell) << k;
		EXPECT_FLOAT_EQ(trees[k].y, 20.0f) << "a flat map at height 100";
		EXPECT_FLOAT_EQ(trees[k].slopeX, 0.0f);
	}
}

// Trees of types 0, 3, 6 stamp forest and the others woods over their footprints, every other row of it.
TEST_F(TreePlacementTest, TypesZeroThreeAndSixStampForestTheOthersWoods)
{
	CMap& map = LoadTreeMap();
	CTreePlacement::StampForests(map);
	const struct
	{
		int x;
		int z;
		const char* terrain;
	} cases[] = {
		{0, 0, "forest"}, {3, 0, "forest"}, {8, 0, "woods"}, {11, 0, "woods"}, {2, 2, "forest"}, {5, 4, "forest"},
		{26, 10, "forest"}, {29, 12, "forest"}, {0, 10, "woods"}, {1, 12, "woods"}, {8, 1, "plains"}, {20, 0, "plains"},
		{16, 8, "plains"},
	};
	for (const auto& c : cases)
	{
		const CTerrain* terrain = map.GetTerrainAt(CPoint{c.x, c.z});
		ASSERT_NE(terrain, nullptr) << c.x << ", " << c.z;
		EXPECT_EQ(terrain->GetName(), c.terrain) << c.x << ", " << c.z;
	}
}
