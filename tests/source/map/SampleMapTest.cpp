#include "MapFixture.h"

#include "MapGenerator.h"
#include "map/CityConnectionDatabase.h"
#include "map/Continent.h"
#include "map/MapBitmap.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "map/ProvinceTemplate.h"
#include "map/SeasonSettings.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
	// The generated map of a world in a folder of the build.
	std::filesystem::path Generate(const SMapSettings& settings, const char* name)
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / name;
		std::filesystem::remove_all(folder);
		GenerateWorldMap(settings, folder.string());
		return folder;
	}
}

using SampleMap = CMapFixture;

// The committed map of the sample world is what the generator writes today, byte for byte.
TEST_F(SampleMap, IsWhatTheGeneratorWrites)
{
	const std::filesystem::path generated = Generate(SMapSettings::Sample(), "sample");
	const std::filesystem::path data(TALVORA_DATA_DIR);
	int files = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(generated / "map"))
	{
		if (entry.is_directory())
			continue;
		const std::filesystem::path committed = data / "map" / std::filesystem::relative(entry.path(), generated / "map");
		EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(committed)) << committed;
		++files;
	}
	// The map's own files and pictures (the tree picture among them), then the 37 images of the terrain folder the
	// shaders read.
	EXPECT_EQ(files, 18 + 37);
	EXPECT_TRUE(ReadBytes(generated / "localisation/map.csv") == ReadBytes(data / "localisation/map.csv"));
}

// The sample map builds without a warning, its borders mirror each other, the adjacencies file has
// a strait, a river crossing and an impassable border, and province 307 lies on the west coast.
TEST_F(SampleMap, LoadsWholeAndConsistent)
{
	const CMap& map = Load(TALVORA_DATA_DIR);
	EXPECT_TRUE(Logged(LOG_GRAPHICS).empty()) << Logged(LOG_GRAPHICS)[0];
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
	EXPECT_TRUE(Logged(LOG_VANTOR_ERROR, "map/").empty()) << Logged(LOG_VANTOR_ERROR, "map/")[0];
	ASSERT_EQ(map.GetNumProvinces(), 413);
	EXPECT_EQ(map.GetWidth(), 1024);
	EXPECT_EQ(map.GetHeight(), 512);

	int land = 0;
	bool kinds[4] = {};
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvinceTemplate& province = *map.GetTemplate(id);
		land += province.IsLand() ? 1 : 0;
		EXPECT_EQ(map.GetTemplateAt(province.GetCentre()), &province) << id;
		for (const CAdjacency& adjacency : province.GetAdjacencies())
		{
			kinds[adjacency.kind] = true;
			const CProvinceTemplate& neighbour = *map.GetTemplate(adjacency.neighbour);
			const int back = neighbour.FindAdjacency(id);
			ASSERT_GE(back, 0) << id << " to " << adjacency.neighbour;
			EXPECT_EQ(neighbour.GetAdjacency(back).kind, adjacency.kind) << id << " to " << adjacency.neighbour;
			EXPECT_EQ(neighbour.GetAdjacency(back).through, adjacency.through) << id << " to " << adjacency.neighbour;
		}
	}
	EXPECT_EQ(land, 312);
	EXPECT_TRUE(kinds[CAdjacency::KIND_SEA_CROSSING] && kinds[CAdjacency::KIND_RIVER] && kinds[CAdjacency::KIND_IMPASSABLE]);
	// The Brennish Narrows and the Isle Channel.
	EXPECT_EQ(map.GetSeaCrossings(), (std::vector<CMap::SSeaCrossing>{{302, 142, 353}, {134, 153, 351}}));
	const CProvinceTemplate& fra = *map.GetTemplate(307);
	EXPECT_TRUE(fra.IsLand());
	EXPECT_EQ(map.GetProvince(307)->GetContinent(), map.FindContinent("western_shore"));
	EXPECT_NE(fra.GetTerrainCategory(), nullptr);
}

// The heights cross the water level where the coast's straight edges run between the pixels, not at the pixels'
// steps: along the edge of one land and one water province, the crossings of three rows in turn lie on a line.
TEST_F(SampleMap, TheShoreFollowsTheCoastBetweenThePixels)
{
	const CMap& map = Load(TALVORA_DATA_DIR);
	const CMapBitmap& heights = *map.GetHeightMap();
	const float water = CMap::WATER_LEVEL / CMap::HEIGHT_SCALE;
	// The crossing of each row over the edge of a pair of provinces (land id, water id), where it crosses once.
	std::map<std::pair<std::pair<int, int>, int>, std::vector<float>> crossings;
	for (int y = 0; y < map.GetHeight(); ++y)
		for (int x = 0; x + 1 < map.GetWidth(); ++x)
		{
			const CProvinceTemplate* left = map.GetTemplate(map.GetProvinceIdAt(x, y));
			const CProvinceTemplate* right = map.GetTemplate(map.GetProvinceIdAt(x + 1, y));
			if (left == nullptr || right == nullptr || left->IsLand() == right->IsLand())
				continue;
			const float here = heights.GetIndexAt(x, y);
			const float next = heights.GetIndexAt(x + 1, y);
			ASSERT_NE(here, next) << x << "," << y;
			const std::pair<int, int> edge = left->IsLand() ? std::pair(left->GetId(), right->GetId()) : std::pair(right->GetId(), left->GetId());
			crossings[{edge, y}].push_back(static_cast<float>(x) + (here - water) / (here - next));
		}
	std::vector<float> bends;
	for (const auto& [at, row] : crossings)
	{
		const auto above = crossings.find({at.first, at.second - 1});
		const auto below = crossings.find({at.first, at.second + 1});
		if (row.size() != 1 || above == crossings.end() || below == crossings.end() || above->second.size() != 1 || below->second.size() != 1)
			continue;
		if (std::abs(above->second[0] - row[0]) > 3.0f || std::abs(below->second[0] - row[0]) > 3.0f)
			continue;
		bends.push_back(std::abs(above->second[0] - 2.0f * row[0] + below->second[0]));
	}
	ASSERT_GT(bends.size(), 1000u);
	std::sort(bends.begin(), bends.end());
	float sum = 0.0f;
	for (float bend : bends)
		sum += bend;
	// Crossings at the pixels' edges bend by half a pixel on average and by a whole one at every step.
	EXPECT_LT(sum / static_cast<float>(bends.size()), 0.2f);
	EXPECT_LT(bends[bends.size() * 9 / 10], 0.4f);
}

// Every coastal province of the sample map gets a port on the open sea from its port point, without a repair;
// every sea zone reaches every other by sea, and only the lake lies apart. The seasons file reads cleanly.
TEST_F(SampleMap, SetsUpPortsSeaRoutesAndSeasons)
{
	CMap& map = Load(TALVORA_DATA_DIR);
	map.ClearTemplatePixels();
	map.LoadPositionsAndDistances(1805);
	map.ReadSeasons();
	EXPECT_TRUE(Logged(LOG_GRAPHICS).empty()) << Logged(LOG_GRAPHICS)[0];
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
	int ports = 0;
	std::vector<int> seas;
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvinceTemplate& province = *map.GetTemplate(id);
		if (!province.IsLand())
		{
			if (!province.IsLake())
				seas.push_back(id);
			continue;
		}
		EXPECT_EQ(province.HasPort(), province.IsCoastal()) << id;
		if (!province.HasPort())
			continue;
		++ports;
		EXPECT_TRUE(province.IsAdjacentTo(province.GetPortSeaZone())) << id;
		EXPECT_FALSE(map.GetTemplate(province.GetPortSeaZone())->IsLake()) << id;
	}
	EXPECT_EQ(map.GetSeaIndexCount(), 100 + ports);
	for (int sea : seas)
	{
		EXPECT_LT(map.GetNavalDistance(seas.front(), sea), CFixedPoint(65535)) << sea;
		EXPECT_EQ(map.GetNavalDistance(sea, 412), CFixedPoint(65535)) << sea;
	}
	EXPECT_EQ(map.GetSeasonSettings().GetSeason(0).GetColour(CSeason::HSV_NORTH)[2], 1.15f);
}

// The sample world's city connections cover every land province that is not impassable, and read, write and
// read back equal.
TEST_F(SampleMap, CityConnectionsCoverTheLand)
{
	const CMap& map = Load(TALVORA_DATA_DIR);
	CCityConnectionDatabase database;
	{
		CScriptReader reader(new CTextLexer("map/city_connections.txt"), "UNNAMED_SESSION", true);
		database.Read(reader);
	}
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
	for (int id = 1; id < map.GetNumProvinces(); ++id)
		EXPECT_EQ(database.GetCityOf(id) > 0, map.GetTemplate(id)->IsLand()) << id;

	CByteBuffer buffer;
	{
		CScriptWriter writer(new CMemoryFile(&buffer, true, FILE_TEXT, false), true);
		writer.WriteTopLevel(database);
	}
	CCityConnectionDatabase again;
	CScriptReader reader(new CTextLexer(new CMemoryFile(&buffer, false, FILE_TEXT, false), true), "UNNAMED_SESSION", true);
	again.Read(reader);
	ASSERT_EQ(again.GetGroups().size(), database.GetGroups().size());
	for (std::size_t i = 0; i < database.GetGroups().size(); ++i)
	{
		EXPECT_EQ(again.GetGroups()[i]->GetCity(), database.GetGroups()[i]->GetCity());
		EXPECT_EQ(again.GetGroups()[i]->GetMembers(), database.GetGroups()[i]->GetMembers());
	}
}

// The stress world of about 2,000 provinces, written into the build folder, builds and sets up its ports without
// a warning.
TEST_F(SampleMap, StressWorldLoads)
{
	const std::filesystem::path folder = Generate(SMapSettings::Stress(), "stress");
	CMap& map = Load(folder);
	EXPECT_EQ(map.GetNumProvinces(), 2001);
	EXPECT_EQ(map.GetWidth(), 2048);
	map.LoadPositionsAndDistances(1850);
	EXPECT_TRUE(Logged(LOG_GRAPHICS).empty()) << Logged(LOG_GRAPHICS)[0];
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
	for (int id = 1; id < map.GetNumProvinces(); ++id)
		EXPECT_EQ(map.GetTemplate(id)->HasPort(), map.GetTemplate(id)->IsCoastal()) << id;
}
