// The committed flags are exactly what their generator writes.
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
// Runs the Python generator into a fresh temporary folder, stops if the command fails since there
// would be nothing sound to compare, and expects 13 files equal to the gfx data.
TEST(FlagGenerator, RegeneratesTheSampleFlagsByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_flags.py' '" + folder.Str() + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	EXPECT_EQ(ExpectSameFiles(folder.Path(), std::filesystem::path(TALVORA_DATA_DIR) / "gfx"), 13);
}
}
