#include "MapFixture.h"

#include "map/Port.h"
#include "map/TerrainCategory.h"
#include "military/LandCombat.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "map/Terrain.h"
#include "map/TerrainShareText.h"

#include <vector>

namespace
{
using Shares = std::vector<CProvince::STerrainShare>;

class ProvinceTerrain : public CMapFixture
{
protected:
	static CProvince& Province(int id) { return *CMap::GetInstance()->GetProvince(id); }
};
}

// Plains (type 0), forest (1) and water. a has 7 pixels of plains and 3 of water: plains is all of it. b has 5 of
// plains and 5 of forest: half each, in terrain order from the smallest share up, or reversed. c, in the picture's
// last columns, has 1 of plains and 7 of forest.
TEST_F(ProvinceTerrain, SharesCountThePixelsOfEachTerrainButWater)
{
	WriteMap({"aaaaabbbbbcccc", "aaaaabbbbbcccc"});
	WritePicture("terrain.bmp", {"00000000000111", "00999111111111"}, 8, [](char c) { return c - '0'; });
	WriteMapFile("terrain.txt", "categories = {\n plains = { movement_cost = 1.0 }\n forest = { movement_cost = 1.5 }\n"
								" ocean = { is_water = yes }\n}\n"
								"plains = { type = plains color = { 0 } }\nforest = { type = forest color = { 1 } }\n"
								"ocean = { type = ocean color = { 9 } }\n");
	Load();
	Shares shares;
	Province(1).GetTerrainShares(shares, false);
	EXPECT_EQ(shares, (Shares{{0, CFixedPoint(1)}}));
	const CFixedPoint half = CFixedPoint::FromRaw(500);
	Province(2).GetTerrainShares(shares, false);
	EXPECT_EQ(shares, (Shares{{0, half}, {1, half}}));
	Province(2).GetTerrainShares(shares, true);
	EXPECT_EQ(shares, (Shares{{1, half}, {0, half}}));
	Province(3).GetTerrainShares(shares, true);
	EXPECT_EQ(shares, (Shares{{1, CFixedPoint::FromRaw(875)}, {0, CFixedPoint::FromRaw(125)}}));
}

// A sea zone has no terrain shares.
TEST_F(ProvinceTerrain, TheSeaHasNoShares)
{
	WriteMap({"aaabbb", "aaabbb"}, "2");
	Load();
	Shares shares{{3, CFixedPoint(1)}};
	Province(2).GetTerrainShares(shares, false);
	EXPECT_TRUE(shares.empty());
}

// Land a, b and c with sea e and f below a and b: the positions file puts ports beside a and b, so their provinces
// get ports of their own; c, which touches no sea, and the seas get none.
TEST_F(ProvinceTerrain, PortsComeFromThePositionsFile)
{
	WriteMap({"cccccc", "cccccc", "aaabbb", "aaabbb", "eeefff", "eeefff"}, "5 6", "positions = \"positions.txt\"\n");
	WriteMapFile("positions.txt", "1 = { position = { 1 3 1 3 1 3 1 4 1 3 } }\n2 = { position = { 4 3 4 3 4 3 4 5 4 3 } }\n");
	CMap& map = Load();
	map.ReadPositions();
	for (int id : {1, 2})
	{
		ASSERT_NE(Province(id).GetPort(), nullptr) << id;
		EXPECT_EQ(Province(id).GetPort()->GetProvinceId(), id);
	}
	for (int id : {3, 5, 6})
		EXPECT_EQ(Province(id).GetPort(), nullptr) << id;
	EXPECT_EQ(map.GetTemplate(1)->GetPortSeaZone(), 5);
}

// The tooltip's lines name the kinds of ground: the types are found by their own index (hills, type 1, painted by
// palette index 5, is not the forest of palette index 1), and the two types of forest make one line, its share
// counted from their pixels together. a has 2 pixels of hills, 3 of forest and 3 of woods; b has 2 of forest and 4
// of woods, all of it forest (a third and two thirds, each cut to a thousandth, would make 99.9).
TEST_F(ProvinceTerrain, TheTerrainLinesNameEachKindOfGroundOnce)
{
	WriteMap({"aaaabbb", "aaaabbb"});
	WritePicture("terrain.bmp", {"5511122", "1222122"}, 8, [](char c) { return c - '0'; });
	WriteMapFile("terrain.txt", "categories = {\n plains = { movement_cost = 1.0 }\n forest = { movement_cost = 1.5 }\n"
								" hills = { movement_cost = 1.4 }\n ocean = { is_water = yes }\n}\n"
								"plains = { type = plains color = { 0 } }\nhills = { type = hills color = { 5 } }\n"
								"forest = { type = forest color = { 1 } }\nwoods = { type = forest color = { 2 } }\n"
								"ocean = { type = ocean color = { 9 } }\n");
	Load();
	std::vector<CProvince::STerrainKindShare> shares;
	Province(1).GetTerrainKindShares(shares);
	ASSERT_EQ(shares.size(), 2u);
	EXPECT_EQ(shares[0].terrain->GetName(), "forest");
	EXPECT_EQ(shares[0].share, CFixedPoint::FromRaw(750));
	EXPECT_EQ(shares[1].terrain->GetName(), "hills");
	EXPECT_EQ(shares[1].share, CFixedPoint::FromRaw(250));
	EXPECT_EQ(CTerrainShareText::GetLines(Province(1)), "forest: \xA7G" "75.0\xA7W%\nhills: \xA7Y" "25.0\xA7W%\n");
	EXPECT_EQ(CTerrainShareText::GetLines(Province(2)), "forest: \xA7G" "100.0\xA7W%\n");
}

// A land battle is fought on the category of the terrain type its draw picks: the shares name types, whose order need
// not be the categories' (the steppe's grass is type 0, the plains are category 0).
TEST_F(ProvinceTerrain, ABattleIsFoughtOnTheCategoryOfItsTerrainType)
{
	WriteMap({"aaaa", "aaaa"});
	WritePicture("terrain.bmp", {"3333", "3333"}, 8, [](char c) { return c - '0'; });
	WriteMapFile("terrain.txt", "categories = {\n plains = { movement_cost = 1.0 }\n steppe = { movement_cost = 0.9 }\n"
								" ocean = { is_water = yes }\n}\n"
								"steppe_grass = { type = steppe color = { 3 } }\nplains = { type = plains color = { 0 } }\n"
								"ocean = { type = ocean color = { 9 } }\n");
	Load();
	CLandCombat battle;
	battle.SetLocation(&Province(1));
	ASSERT_NE(battle.GetTerrain(), nullptr);
	EXPECT_EQ(battle.GetTerrain()->GetScriptName(), "steppe");
}
