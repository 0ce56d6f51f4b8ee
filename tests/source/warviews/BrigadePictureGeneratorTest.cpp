// The committed brigade pictures and build-unit column buttons are exactly what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace
{
	std::string ReadBrigadePictureBytes(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		return bytes.str();
	}
}

TEST(BrigadePictureGenerator, RegeneratesTheBrigadePicturesByteForByte)
{
	const CTempDir folder;
	const std::filesystem::path pictures = folder.Path() / "brigade";
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_brigades.py' '" + pictures.string() +
		"' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	int compared = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path committed =
			std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / std::filesystem::relative(entry.path(), folder.Path());
		EXPECT_EQ(ReadBrigadePictureBytes(entry.path()), ReadBrigadePictureBytes(committed)) << committed;
		++compared;
	}
	// The eleven pictures the sample brigades name and the column buttons.
	EXPECT_EQ(compared, 12);
}
