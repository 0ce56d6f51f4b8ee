// The committed flags are exactly what their generator writes.
#include <gtest/gtest.h>

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
std::string ReadFlagArtBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

TEST(FlagGenerator, RegeneratesTheSampleFlagsByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_flags.py' '" + folder.Str() + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	int compared = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / std::filesystem::relative(entry.path(), folder.Path());
		EXPECT_EQ(ReadFlagArtBytes(entry.path()), ReadFlagArtBytes(committed)) << committed;
		++compared;
	}
	EXPECT_EQ(compared, 13);
}
}
