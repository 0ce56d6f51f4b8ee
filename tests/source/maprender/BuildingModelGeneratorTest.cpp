// The committed town, fort and harbour models and their textures are exactly what their generator writes, and the
// seed only moves the houses.
#include <gtest/gtest.h>

#include "GeneratedFiles.h"
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
bool RunBuildingGenerator(const CTempDir& folder, const std::string& seed)
{
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/buildingmodels.py' '" + folder.Str() + "'" +
		(seed.empty() ? std::string() : " --seed " + seed) + " > /dev/null 2>&1";
	return std::system(command.c_str()) == 0;
}
}

TEST(BuildingModelGenerator, RegeneratesTheCommittedBuildingsByteForByte)
{
	const CTempDir folder;
	ASSERT_TRUE(RunBuildingGenerator(folder, ""));
	// 4 towns, 16 forts, the harbour and the 4 cultures' harbours, and 20 textures.
	EXPECT_EQ(ExpectSameFiles(folder.Path(), std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "models"), 45);
}

// The same seed writes the same bytes twice; another seed other towns but the same forts and harbour.
TEST(BuildingModelGenerator, TheSeedMovesOnlyTheHouses)
{
	const CTempDir first;
	const CTempDir again;
	const CTempDir other;
	ASSERT_TRUE(RunBuildingGenerator(first, "7"));
	ASSERT_TRUE(RunBuildingGenerator(again, "7"));
	ASSERT_TRUE(RunBuildingGenerator(other, "8"));
	for (const char* name : {"town_0.x", "town_3.x", "westerngfx_fort_3.x", "building_port.x"})
	{
		const std::string model = ReadFileBytes(first.Path() / name);
		ASSERT_FALSE(model.empty()) << name;
		EXPECT_EQ(model, ReadFileBytes(again.Path() / name)) << name;
		const bool town = std::string(name).starts_with("town_");
		EXPECT_EQ(model != ReadFileBytes(other.Path() / name), town) << name;
	}
}
