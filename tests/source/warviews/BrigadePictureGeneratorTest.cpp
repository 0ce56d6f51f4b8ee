// The committed brigade pictures and build-unit column buttons are exactly what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GeneratedFiles.h"
#include "TempDir.h"

TEST(BrigadePictureGenerator, RegeneratesTheBrigadePicturesByteForByte)
{
	const CTempDir folder;
	const std::filesystem::path pictures = folder.Path() / "brigade";
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_brigades.py' '" + pictures.string() +
		"' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	// The eleven pictures the sample brigades name and the column buttons.
	EXPECT_EQ(ExpectSameFiles(folder.Path(), std::filesystem::path(TALVORA_DATA_DIR) / "gfx"), 12);
}
