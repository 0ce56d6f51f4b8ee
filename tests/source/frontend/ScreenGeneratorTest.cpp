// The committed loading screens, main-menu art and language cards are exactly what the screen generator paints.
#include <gtest/gtest.h>

#include "GeneratedFiles.h"
#include "SampleScreens.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
TEST(ScreenGenerator, RegeneratesTheSampleScreensByteForByte)
{
	const CTempDir folder;
	std::string error;
	ASSERT_TRUE(WriteSampleScreens(folder.Str(), "/usr/share/fonts/truetype/dejavu", error)) << error;
	const std::vector<std::string> files = GetSampleScreenFiles();
	EXPECT_EQ(files.size(), 19u);
	for (const std::string& file : files)
	{
		const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / file;
		const std::string written = ReadFileBytes(folder.Path() / file);
		EXPECT_FALSE(written.empty()) << file;
		EXPECT_EQ(written, ReadFileBytes(committed)) << committed;
		// Every picture stays small enough for the sample data.
		EXPECT_LT(written.size(), 1500000u) << file;
	}
}

TEST(ScreenGenerator, AFaceThatCannotBeReadIsAnError)
{
	const CTempDir folder;
	std::string error;
	EXPECT_FALSE(WriteSampleScreens(folder.Str(), folder.Str() + "/no fonts", error));
	EXPECT_NE(error.find("no fonts"), std::string::npos) << error;
}
}
