#include <gtest/gtest.h>

#include "GeneratedFiles.h"
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The committed sample textures are exactly what the texture generator writes.
TEST(TextureGenerator, RegeneratesTheSampleTexturesByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_textures.py' '" + folder.Str() + "' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	EXPECT_GE(ExpectSameFiles(folder.Path(), std::filesystem::path(TALVORA_DATA_DIR) / "gfx"), 8);
}

// The fields that windows, dialogs, the outliner and the ledger lay under their text are fully opaque, so that no map
// label or unit box shows through a window; only the rounded outer corners of the frames may be clear.
TEST(TextureGenerator, WindowFieldsAreOpaque)
{
	struct
	{
		const char* file;
		int rim;
	} cases[] = {
		{"window_frame.tga", 10},
		{"bar_frame.tga", 3},
		{"dialog_frame.tga", 10},
		{"panel_frame.tga", 0},
		{"interface/outliner_row.tga", 0},
		{"interface/outliner_header.tga", 0},
		{"interface/ledger_page.tga", 0},
		{"interface/ledger_graph_back.tga", 0},
	};
	for (const auto& c : cases)
	{
		const std::string bytes = ReadFileBytes(std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / c.file);
		ASSERT_GT(bytes.size(), 18u) << c.file;
		const auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
		ASSERT_EQ(byte(2), 2) << c.file << " is not an uncompressed true-colour picture";
		ASSERT_EQ(byte(16), 32) << c.file << " has no alpha";
		const int width = byte(12) | byte(13) << 8;
		const int height = byte(14) | byte(15) << 8;
		const size_t pixels = 18 + byte(0);
		ASSERT_GE(bytes.size(), pixels + size_t(width) * height * 4) << c.file;
		int clear = 0;
		for (int y = c.rim; y < height - c.rim; ++y)
			for (int x = c.rim; x < width - c.rim; ++x)
				clear += byte(pixels + (size_t(y) * width + x) * 4 + 3) != 255;
		EXPECT_EQ(clear, 0) << c.file << ": texels inside the rim that are not opaque";
	}
}
