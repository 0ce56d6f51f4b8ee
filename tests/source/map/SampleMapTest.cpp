#include "MapFixture.h"

#include "MapGenerator.h"
#include "map/Continent.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

#include <fstream>
#include <sstream>

namespace
{
	std::string ReadBytes(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	}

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
	for (const auto& entry : std::filesystem::directory_iterator(generated / "map"))
	{
		const std::filesystem::path committed = data / "map" / entry.path().filename();
		EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(committed)) << committed;
		++files;
	}
	EXPECT_EQ(files, 12);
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
	const CProvinceTemplate& fra = *map.GetTemplate(307);
	EXPECT_TRUE(fra.IsLand());
	EXPECT_EQ(map.GetProvince(307)->GetContinent(), map.FindContinent("western_shore"));
	EXPECT_NE(fra.GetTerrainCategory(), nullptr);
}

// The stress world of about 2,000 provinces, written into the build folder, builds without a warning.
TEST_F(SampleMap, StressWorldLoads)
{
	const std::filesystem::path folder = Generate(SMapSettings::Stress(), "stress");
	const CMap& map = Load(folder);
	EXPECT_EQ(map.GetNumProvinces(), 2001);
	EXPECT_EQ(map.GetWidth(), 2048);
	EXPECT_TRUE(Logged(LOG_GRAPHICS).empty()) << Logged(LOG_GRAPHICS)[0];
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
}
