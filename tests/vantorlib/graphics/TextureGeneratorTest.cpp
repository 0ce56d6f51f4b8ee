#include <gtest/gtest.h>

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
	std::string ReadGeneratedBytes(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	}
}

// The committed sample textures are exactly what the texture generator writes.
TEST(TextureGenerator, RegeneratesTheSampleTexturesByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_textures.py' '" + folder.Str() + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	int compared = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path committed =
			std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / std::filesystem::relative(entry.path(), folder.Path());
		EXPECT_EQ(ReadGeneratedBytes(entry.path()), ReadGeneratedBytes(committed)) << committed;
		++compared;
	}
	EXPECT_GE(compared, 8);
}
