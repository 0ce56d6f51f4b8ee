/*
 * Writes the sample bitmap fonts into a temporary folder and compares each descriptor and page
 * with the copy in the data directory, byte for byte. A face file that does not exist must make
 * the writer fail with the path in its message.
 */
#include <gtest/gtest.h>

#include "BitmapFontWriter.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
	std::string ReadFontFileBytes(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::ostringstream bytes;
		// A file that cannot be opened reads as an empty string, so one absent on a single side
		// shows up as a difference.
		bytes << in.rdbuf();
		return bytes.str();
	}
}

// The committed sample fonts are exactly what the bitmap font generator writes.
TEST(BitmapFontGenerator, RegeneratesTheSampleFontsByteForByte)
{
	const CTempDir folder;
	int count = 0;
	const SBitmapFontSpec* fonts = GetSampleBitmapFonts(count);
	ASSERT_EQ(count, 4);
	for (int i = 0; i < count; ++i)
	{
		std::string error;
		ASSERT_TRUE(WriteBitmapFont(fonts[i], folder.Str(), error)) << error;
		for (const char* extension : {".fnt", ".tga"})
		{
			const std::string file = fonts[i].name + extension;
			const std::filesystem::path committed = std::filesystem::path(TALVORA_DATA_DIR) / "gfx" / "fonts" / file;
			EXPECT_EQ(ReadFontFileBytes(folder.Path() / file), ReadFontFileBytes(committed)) << committed;
		}
	}
}

TEST(BitmapFontGenerator, AFaceThatCannotBeReadIsAnError)
{
	const CTempDir folder;
	std::string error;
	EXPECT_FALSE(WriteBitmapFont(SBitmapFontSpec{"none", folder.Str() + "/missing.ttf", "None", 12, 256}, folder.Str(), error));
	EXPECT_NE(error.find("missing.ttf"), std::string::npos);
}
