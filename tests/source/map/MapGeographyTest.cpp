#include "MapFixture.h"

#include "map/Continent.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "map/Region.h"
#include "map/TerrainCategory.h"
#include "rules/Defines.h"

namespace
{
	// Sets the define for the test and puts it back afterwards.
	class CEmbarkCost
	{
	public:
		explicit CEmbarkCost(CFixedPoint cost) : m_Previous(NMilitary::EMBARK_COST) { NMilitary::EMBARK_COST = cost; }
		~CEmbarkCost() { NMilitary::EMBARK_COST = m_Previous; }

	private:
		CFixedPoint m_Previous;
	};

	const char* const FOREST_TERRAIN = "categories = {\n"
									   " plains = { movement_cost = 1.0 }\n"
									   " forest = { movement_cost = 1.5 }\n"
									   " hills = { movement_cost = 2.0 }\n"
									   " ocean = { is_water = yes }\n"
									   "}\n"
									   "plains = { type = plains color = { 0 } }\n"
									   "forest = { type = forest color = { 1 } }\n"
									   "hills = { type = hills color = { 2 } }\n"
									   "ocean = { type = ocean color = { 9 } }\n";
}

using MapGeography = CMapFixture;

// Sea e below a and c; b reaches only the lake d. The line from a's centre to b's passes through c.
// A river pixel lies between a's centre and c's, and c's centre is forest.
TEST_F(MapGeography, CostsKindsAndCrossingPointsOfBorders)
{
	const CEmbarkCost embarkCost(CFixedPoint(12));
	const Rows provinces = {"eeeee.......", "eeeee.......", "eeeee.......", "aaaacbbbbbdd", "aaaacbbbbbdd", "aaaacbbbbbdd",
		"aaaaabbbbbdd"};
	WriteMap(provinces, "4 5", "lake = { 4 }\n");
	WriteMapFile("terrain.txt", FOREST_TERRAIN);
	Rows terrain = Filled(provinces, '0');
	terrain[4][4] = '1';
	WritePicture("terrain.bmp", terrain, 8, [](char c) { return c - '0'; });
	Rows rivers = Filled(provinces, '.');
	rivers[4][3] = '~';
	WritePicture("rivers.bmp", rivers, 8, [](char c) { return c == '~' ? 3 : 255; });
	const CMap& map = Load();

	struct
	{
		int from, to;
		CFixedPoint cost;
		int kind;
		CPoint crossing;
	} borders[] = {
		{1, 3, CFixedPoint::FromRaw(4500), CAdjacency::KIND_RIVER, {-1, -1}},
		{3, 1, CFixedPoint::FromRaw(4500), CAdjacency::KIND_RIVER, {-1, -1}},
		{1, 2, CFixedPoint::FromRaw(7500), CAdjacency::KIND_RIVER, {4, 6}},
		{2, 1, CFixedPoint::FromRaw(7500), CAdjacency::KIND_RIVER, {5, 5}},
		{1, 5, CFixedPoint(12), CAdjacency::KIND_ORDINARY, {-1, -1}},
		{5, 1, CFixedPoint(12), CAdjacency::KIND_ORDINARY, {-1, -1}},
		{2, 4, CFixedPoint(), CAdjacency::KIND_ORDINARY, {-1, -1}},
		{4, 2, CFixedPoint(12), CAdjacency::KIND_ORDINARY, {-1, -1}},
	};
	for (const auto& b : borders)
	{
		const CProvinceTemplate& province = *map.GetTemplate(b.from);
		const int index = province.FindAdjacency(b.to);
		ASSERT_GE(index, 0) << b.from << " to " << b.to;
		const CAdjacency& adjacency = province.GetAdjacency(index);
		EXPECT_EQ(adjacency.cost, b.cost) << b.from << " to " << b.to;
		EXPECT_EQ(adjacency.kind, b.kind) << b.from << " to " << b.to;
		EXPECT_EQ(adjacency.crossing, b.crossing) << b.from << " to " << b.to;
	}
	EXPECT_TRUE(map.GetTemplate(1)->IsCoastal());
	EXPECT_TRUE(map.GetTemplate(3)->IsCoastal());
	EXPECT_FALSE(map.GetTemplate(2)->IsCoastal());
	EXPECT_TRUE(map.GetTemplate(5)->TouchesLand());
	EXPECT_FALSE(map.GetTemplate(4)->TouchesLand());
	EXPECT_TRUE(map.GetTemplate(4)->IsLake());
	EXPECT_FALSE(map.GetTemplate(1)->IsIsland(map));
	EXPECT_TRUE(Logged(LOG_ERROR).empty());
}

// A land province takes the most frequent category in the 20 x 20 pixels around its text position,
// the earlier one on a tie, and the first land category instead of water; a sea province the category
// under its centre. Four land provinces side by side, 24 pixels wide each, above a strip of sea.
TEST_F(MapGeography, ChoosesTheTerrainCategoryOfEachProvince)
{
	struct
	{
		const char* name;
		int split;
		char left;
		char right;
		const char* category;
	} cases[] = {
		{"majority", 12, '1', '2', "forest"},
		{"tie", 11, '1', '2', "forest"},
		{"later majority", 10, '1', '2', "hills"},
		{"water", 24, '9', '9', "plains"},
	};
	Rows provinces(3, std::string(96, 'e'));
	Rows terrain(3, std::string(96, '9'));
	for (int y = 3; y < 27; ++y)
	{
		provinces.push_back(std::string(24, 'a') + std::string(24, 'b') + std::string(24, 'c') + std::string(24, 'd'));
		std::string row;
		for (const auto& c : cases)
			row += std::string(c.split, c.left) + std::string(24 - c.split, c.right);
		terrain.push_back(row);
	}
	WriteMap(provinces, "5");
	WriteMapFile("terrain.txt", FOREST_TERRAIN);
	WritePicture("terrain.bmp", terrain, 8, [](char t) { return t - '0'; });
	const CMap& map = Load();
	for (int id = 1; id <= 4; ++id)
		EXPECT_EQ(map.GetTemplate(id)->GetTerrainCategory()->GetScriptName(), cases[id - 1].category) << cases[id - 1].name;
	EXPECT_EQ(map.GetTemplate(5)->GetTerrainCategory()->GetScriptName(), "ocean");
}

TEST_F(MapGeography, GroupsProvincesIntoContinentsRegionsAndClimates)
{
	WriteMap({"aaabbbccc", "aaabbbccc", "aaabbbccc"});
	WriteMapFile("continent.txt", "west = { 1 2 }\neast = { 2 3 99 }\nempty = { }\n");
	WriteMapFile("region.txt", "coast = { colour = 5 provinces = { 1 1 3 } }\nhills = { provinces = { 2 } }\n");
	WriteMapFile("climate.txt", "mild_winter = { 1 2 }\nsevere_winter = { 2 }\nimpassable = { 3 -1 }\n");
	const CMap& map = Load();
	ASSERT_EQ(map.GetContinents().size(), 3u);
	EXPECT_EQ(map.GetProvince(1)->GetContinent(), map.FindContinent("west"));
	EXPECT_EQ(map.GetProvince(2)->GetContinent(), map.FindContinent("west"));
	EXPECT_EQ(map.GetProvince(3)->GetContinent(), map.FindContinent("east"));
	EXPECT_EQ(map.FindContinent("West"), nullptr);
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"Province #2 assigned to multiple continents.\n"});
	EXPECT_EQ(Logged(LOG_SETUP, "Continent #2"), std::vector<std::string>{"Continent #2 name = empty with 0province assigned.\n"});
	const CRegion* coast = map.FindRegion("coast");
	ASSERT_NE(coast, nullptr);
	EXPECT_EQ(coast->GetProvinceIds(), (std::vector<int>{1, 1, 3}));
	EXPECT_EQ(map.GetProvince(1)->GetRegions(), (std::vector<const CRegion*>{coast, coast}));
	EXPECT_EQ(map.GetProvince(2)->GetRegions(), (std::vector<const CRegion*>{map.FindRegion("hills")}));
	EXPECT_EQ(map.GetTemplate(1)->GetClimate(), 1);
	EXPECT_EQ(map.GetTemplate(2)->GetClimate(), 3);
	EXPECT_EQ(map.GetTemplate(3)->GetClimate(), 0);
	EXPECT_TRUE(map.GetTemplate(3)->IsImpassable());
	EXPECT_FALSE(map.GetTemplate(2)->IsImpassable());
}

// A severe province (strength 24, no budget) surrounded by mild ones (strength 10, budget 10) is worn
// down one point in each of the ten iterations its neighbours still spread; the eleventh changes
// nothing and ends the walk. A province without neighbours loses a point in every iteration that runs.
TEST_F(MapGeography, WearsHarshWintersDownFromMilderNeighbours)
{
	WriteMap({"...bbb...", "...bbb...", "...bbb...", "cccaaaddd", "cccaaaddd", "cccaaaddd", "...eee...", "...eee...", "...eee..."});
	WriteMapFile("climate.txt", "mild_winter = { 2 3 4 5 }\nsevere_winter = { 1 }\n");
	const CMap& map = Load();
	EXPECT_EQ(map.GetTemplate(1)->GetWinterStrength(), 14);
	for (int id = 2; id <= 5; ++id)
		EXPECT_EQ(map.GetTemplate(id)->GetWinterStrength(), 10) << id;
	EXPECT_EQ(map.GetTemplate(6)->GetWinterStrength(), -11);
}
