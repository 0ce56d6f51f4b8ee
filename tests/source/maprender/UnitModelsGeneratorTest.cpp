// The committed unit models are exactly what their generator writes, run after run, and the gfx file lists them.
#include <gtest/gtest.h>

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ReadUnitModelBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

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
	int compared = 0;
	for (const auto& entry : std::filesystem::directory_iterator(first.Path()))
	{
		const std::filesystem::path name = entry.path().filename();
		const std::string bytes = ReadUnitModelBytes(entry.path());
		EXPECT_EQ(bytes, ReadUnitModelBytes(second.Path() / name)) << name;
		EXPECT_EQ(bytes, ReadUnitModelBytes(std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "models" / name)) << name;
		++compared;
	}
	// Seven land units in three loops but the wagon's two, for four cultures; four ships; the palette.
	EXPECT_EQ(compared, 4 * (7 * 3 - 1) + 4 + 1);
}

TEST(UnitModelsGenerator, AnotherSeedStandsTheFiguresOtherwise)
{
	const CTempDir folder;
	ASSERT_TRUE(RunUnitModels(folder.Str(), "seed=7"));
	const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "models";
	EXPECT_NE(ReadUnitModelBytes(folder.Path() / "westerngfx_infantry.meshb"), ReadUnitModelBytes(committed / "westerngfx_infantry.meshb"));
	EXPECT_EQ(ReadUnitModelBytes(folder.Path() / "big_ship.meshb"), ReadUnitModelBytes(committed / "big_ship.meshb"));
}

TEST(UnitModelsGenerator, TheGfxFileListsEveryLoop)
{
	const CTempDir folder;
	ASSERT_TRUE(RunUnitModels(folder.Str(), "gfx"));
	const std::string entries = ReadUnitModelBytes(folder.Path() / "unitmodels.gfx");
	ASSERT_FALSE(entries.empty());
	EXPECT_NE(ReadUnitModelBytes(std::filesystem::path(TALVORA_DATA_DIR) / "interface" / "provincemodels.gfx").find(entries), std::string::npos);
}
}
