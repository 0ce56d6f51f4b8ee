#include "MapFixture.h"

#include "map/Province.h"
#include "map/ProvinceTemplate.h"

#include <algorithm>

namespace
{
	std::vector<int> Neighbours(const CProvinceTemplate& province)
	{
		std::vector<int> ids;
		for (const CAdjacency& adjacency : province.GetAdjacencies())
			ids.push_back(adjacency.neighbour);
		std::sort(ids.begin(), ids.end());
		return ids;
	}
}

using MapPixels = CMapFixture;

// Black and white belong to no province, a colour no definition lists to the placeholder 0, and a
// colour listed twice to the earlier line.
TEST_F(MapPixels, GivesEveryPixelTheProvinceOfItsColour)
{
	WriteMap({"aab.W#", "aabb.."});
	const std::string twin = ColourFields(ColourOf(2));
	WriteMapFile("definition.csv", "province;red;green;blue;name\n1;" + ColourFields(ColourOf(1)) + ";First\n"
		"2;" + twin + ";Second\n3;" + twin + ";Third\n");
	const CMap& map = Load();
	EXPECT_EQ(map.GetProvinceIdAt(0, 0), 1);
	EXPECT_EQ(map.GetProvinceIdAt(2, 0), 2);
	EXPECT_EQ(map.GetProvinceIdAt(3, 0), -1);
	EXPECT_EQ(map.GetProvinceIdAt(4, 0), -1);
	EXPECT_EQ(map.GetProvinceIdAt(5, 0), 0);
	EXPECT_EQ(map.GetProvinceIdAt(-1, 0), -1);
	EXPECT_EQ(map.GetProvinceIdAt(6, 0), -1);
	EXPECT_EQ(map.GetProvinceColourAt(3, 0), -1);
	EXPECT_EQ(map.GetProvinceColourAt(0, 0), ColourOf(1));
	EXPECT_EQ(map.GetTemplateAt(CPoint{3, 1})->GetId(), 2);
	EXPECT_EQ(map.GetTemplateAt(CPoint{4, 1}), nullptr);
	EXPECT_EQ(Logged(LOG_GRAPHICS, "has no pixels"), std::vector<std::string>{"Province 3 has no pixels in provinces.bmp\n"});
	EXPECT_EQ(Logged(LOG_SETUP, "Bounding Box of 2 "), std::vector<std::string>{"Bounding Box of 2 => (2,0) - (4,2)\n"});
	EXPECT_EQ(map.GetProvinceIdByName("sECOND"), 2);
	EXPECT_EQ(map.GetProvinceIdByName("nowhere"), 0);
}

// Each letter of a drawn map, a to z, reads back as its own province, and the id past the last letter has no pixels.
TEST_F(MapPixels, EveryDrawnProvinceReadsBackFromItsPixels)
{
	std::string row;
	for (char c = 'a'; c <= 'z'; ++c)
		row += c;
	WriteMap({row, row});
	const CMap& map = Load();
	ASSERT_EQ(m_MaxProvinces, 28);
	for (int id = 1; id <= 26; ++id)
	{
		EXPECT_EQ(map.GetProvinceIdAt(id - 1, 0), id);
		EXPECT_EQ(map.GetProvinceIdAt(id - 1, 1), id);
		EXPECT_EQ(map.GetProvinceColourAt(id - 1, 0), ColourOf(id));
	}
	EXPECT_EQ(Logged(LOG_GRAPHICS, "has no pixels"), std::vector<std::string>{"Province 27 has no pixels in provinces.bmp\n"});
}

// Provinces touch across a side, never across a corner alone, and every border has its mirror.
TEST_F(MapPixels, JoinsProvincesThatShareASide)
{
	WriteMap({"aa.cc", "aa.cc", "bbdcc", "bbdd."});
	const CMap& map = Load();
	EXPECT_EQ(Neighbours(*map.GetTemplate(1)), (std::vector<int>{2}));
	EXPECT_EQ(Neighbours(*map.GetTemplate(2)), (std::vector<int>{1, 4}));
	EXPECT_EQ(Neighbours(*map.GetTemplate(3)), (std::vector<int>{4}));
	EXPECT_EQ(Neighbours(*map.GetTemplate(4)), (std::vector<int>{2, 3}));
	EXPECT_EQ(Logged(LOG_SETUP, "Adjacencies for"),
		(std::vector<std::string>{"Adjacencies for 0 ==> NONE\n", "Adjacencies for 1 ==> 2 \n", "Adjacencies for 2 ==> 1 4 \n",
			"Adjacencies for 3 ==> 4 \n", "Adjacencies for 4 ==> 2 3 \n", "Adjacencies for 5 ==> NONE\n"}));
}

// The adjacencies file corrects borders by hand: it changes the kind of both entries of an existing
// border, joins provinces that do not touch, and skips lines that name no province.
TEST_F(MapPixels, AppliesTheAdjacenciesFile)
{
	WriteMap({"aabbcc.dd", "aabbcc.dd", "aabbcc.dd"});
	WriteMapFile("adjacency.csv", "From;To;Type;Through;Comment\n"
								  "1;2;river;0;a ford\n"
								  "\n"
								  "2;3;Sea;0\n"
								  "3;4;sea;5;the narrows\n"
								  "1;9;impassable;0;out of the map\n"
								  "4;1;impassable;0");
	const CMap& map = Load();
	struct
	{
		int from, to, kind, through;
	} expected[] = {{1, 2, CAdjacency::KIND_RIVER, 0}, {2, 3, CAdjacency::KIND_ORDINARY, 0}, {3, 4, CAdjacency::KIND_SEA_CROSSING, 5},
		{4, 1, CAdjacency::KIND_IMPASSABLE, 0}};
	for (const auto& e : expected)
	{
		for (const auto& [from, to] : {std::pair{e.from, e.to}, std::pair{e.to, e.from}})
		{
			const CProvinceTemplate& province = *map.GetTemplate(from);
			const int index = province.FindAdjacency(to);
			ASSERT_GE(index, 0) << from << " to " << to;
			EXPECT_EQ(province.GetAdjacency(index).kind, e.kind) << from << " to " << to;
			EXPECT_EQ(province.GetAdjacency(index).through, e.through) << from << " to " << to;
		}
	}
	EXPECT_TRUE(map.GetTemplate(5)->IsThroughProvince());
	EXPECT_FALSE(map.GetTemplate(3)->IsThroughProvince());
	// Only the lowercase "sea" line is a crossing, listed once.
	EXPECT_EQ(map.GetSeaCrossings(), (std::vector<CMap::SSeaCrossing>{{3, 4, 5}}));
	EXPECT_EQ(map.GetTemplate(1)->GetAdjacencyCount(), 2);
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"Adjacency 1 to 9 through 0 names no province in map/adjacency.csv, line 6\n"});
}

// The centre is the mean pixel; a province whose centre would lie on row or column 0 gets (1, 1).
TEST_F(MapPixels, ComputesCentresCornersAndTextPositions)
{
	WriteMap({"bbbbbb", "aaaaaa", "aaaaaa", "aaaaaa"});
	const CMap& map = Load();
	const CProvinceTemplate& a = *map.GetTemplate(1);
	EXPECT_EQ(a.GetCentre(), (CPoint{2, 2}));
	EXPECT_EQ(a.GetCorner(), (CPoint{0, 1}));
	EXPECT_EQ(a.GetPixels().front(), (CPoint{0, 0}));
	EXPECT_EQ(a.GetTextPosition(), CPointF(2.0f, 0.0f));
	EXPECT_EQ(map.GetTemplate(2)->GetCentre(), (CPoint{1, 1}));
	EXPECT_EQ(Logged(LOG_GRAPHICS, "invalid origin"),
		(std::vector<std::string>{"Province 2 has invalid origin\n", "Province 3 has invalid origin\n"}));
}

// Every id has a template and a game province that know each other; bad ids are logged and give province 0.
TEST_F(MapPixels, MakesTheGameProvinceOfEveryId)
{
	WriteMap({"aabb", "aabb", "aabb"});
	const CMap& map = Load();
	ASSERT_EQ(map.GetNumProvinces(), 4);
	for (int id = 0; id < 4; ++id)
	{
		EXPECT_EQ(map.GetProvince(id)->GetId(), id);
		EXPECT_EQ(map.GetProvince(id)->GetTemplate(), map.GetTemplate(id));
		EXPECT_EQ(map.GetTemplate(id)->GetProvince(), map.GetProvince(id));
	}
	EXPECT_EQ(map.GetTemplate(0)->GetName(), "ANY_ALL");
	EXPECT_EQ(map.GetTemplate(2)->GetName(), "PROV2");
	EXPECT_EQ(map.GetProvince(4), map.GetProvince(0));
	EXPECT_EQ(map.GetProvince(-1), map.GetProvince(0));
	EXPECT_EQ(Logged(LOG_ERROR), (std::vector<std::string>{"Province 4 referenced but does nor exist\n",
									 "Province -1 referenced but does nor exist\n"}));
}

// Distances run between centres and wrap around from the east edge to the west.
TEST_F(MapPixels, MeasuresDistancesAcrossTheWrap)
{
	Rows rows(5, std::string(60, '.'));
	for (int y = 1; y < 4; ++y)
	{
		rows[y].replace(9, 3, "aaa");
		rows[y].replace(49, 3, "bbb");
		rows[y].replace(29, 3, "ccc");
	}
	rows[4].replace(29, 3, "ccc");
	WriteMap(rows);
	const CMap& map = Load();
	EXPECT_EQ(map.GetDistance(1, 2), CFixedPoint(20));
	EXPECT_EQ(map.GetDistance(1, 3), CFixedPoint(20));
	EXPECT_EQ(map.GetRoughDistance(1, 2), 400 / 144);
	EXPECT_EQ(map.GetDistance(3, 3), CFixedPoint());
}
