// The committed unit models are exactly what their generator writes, run after run, and the gfx file lists them.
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
bool RunUnitModels(const std::string& folder, const std::string& words)
{
	const std::string command =
		std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/unitmodels.py' '" + folder + "' " + words + " > /dev/null 2>&1";
	return std::system(command.c_str()) == 0;
}

TEST(UnitModelsGenerator, RegeneratesTheSampleUnitsByteForByte)
{
	const CTempDir first;
	const CTempDir second;
	ASSERT_TRUE(RunUnitModels(first.Str(), ""));
	ASSERT_TRUE(RunUnitModels(second.Str(), "seed=1805"));
	// Seven land units in four loops but the wagon's two, for four cultures; four ships; the palette and its colour mask.
	EXPECT_EQ(ExpectSameFiles(first.Path(), second.Path()), 4 * (7 * 4 - 2) + 4 + 2);
	EXPECT_EQ(ExpectSameFiles(first.Path(), std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "models"), 4 * (7 * 4 - 2) + 4 + 2);
}

TEST(UnitModelsGenerator, AnotherSeedStandsTheFiguresOtherwise)
{
	const CTempDir folder;
	ASSERT_TRUE(RunUnitModels(folder.Str(), "seed=7"));
	const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "models";
	EXPECT_NE(ReadFileBytes(folder.Path() / "westerngfx_infantry.meshb"), ReadFileBytes(committed / "westerngfx_infantry.meshb"));
	EXPECT_EQ(ReadFileBytes(folder.Path() / "big_ship.meshb"), ReadFileBytes(committed / "big_ship.meshb"));
}

TEST(UnitModelsGenerator, TheGfxFileListsEveryLoop)
{
	const CTempDir folder;
	ASSERT_TRUE(RunUnitModels(folder.Str(), "gfx"));
	const std::string entries = ReadFileBytes(folder.Path() / "unitmodels.gfx");
	ASSERT_FALSE(entries.empty());
	EXPECT_NE(ReadFileBytes(std::filesystem::path(TALVORA_DATA_DIR) / "interface" / "provincemodels.gfx").find(entries), std::string::npos);
}
}
