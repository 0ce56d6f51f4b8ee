// Texture files that end before the pixels or chunks their headers claim are refused with the reason, rather than
// read with the missing bytes as black.
#include <gtest/gtest.h>

#include "TgaBytes.h"
#include "graphics/TextureImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
	using TextureBytes = std::vector<uint8_t>;

	// A 2 x 2 PNG picture with alpha: its signature, "IHDR", one "IDAT" and "IEND".
	const TextureBytes TWO_BY_TWO_PNG = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
		0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xB6, 0x0D, 0x24, 0x00, 0x00,
		0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x08, 0x1B, 0x18, 0x60, 0x0C, 0x00,
		0x40, 0x57, 0x06, 0xFB, 0xAC, 0x0E, 0x17, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
	// Where the "IDAT" chunk's length stands, big-endian.
	constexpr size_t PNG_DATA_LENGTH_AT = 33;

	TextureBytes Uncompressed2x2Tga()
	{
		const std::string bytes = MakeTgaBytes(2, 2, [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 0x40 + y); });
		return TextureBytes(bytes.begin(), bytes.end());
	}

	// A 2 x 2 run-length TGA of 24 bits: one run of four pixels.
	TextureBytes RunLength2x2Tga()
	{
		TextureBytes bytes(18, 0);
		bytes[2] = 10;
		bytes[12] = 2;
		bytes[14] = 2;
		bytes[16] = 24;
		bytes.insert(bytes.end(), {0x83, 10, 20, 30});
		return bytes;
	}

	TextureBytes Without(TextureBytes bytes, size_t count)
	{
		bytes.resize(bytes.size() - count);
		return bytes;
	}
}

TEST(TextureImage, ATextureFileShorterThanItsHeaderClaimsIsRefused)
{
	TextureBytes longChunk = TWO_BY_TWO_PNG;
	longChunk[PNG_DATA_LENGTH_AT + 3] = 0x40;
	TextureBytes hugeChunk = TWO_BY_TWO_PNG;
	hugeChunk[PNG_DATA_LENGTH_AT] = 0xFF;
	const struct
	{
		const char* name;
		TextureBytes bytes;
		const char* reason;
	} cases[] = {
		{"a whole TGA", Uncompressed2x2Tga(), nullptr},
		{"a TGA a byte short", Without(Uncompressed2x2Tga(), 1), "the file ends inside its pixels"},
		{"a TGA header cut short, claiming 8072 x 6920 pixels",
			TextureBytes{0, 0, 2, 0xF8, 0xFF, 0, 0xF8, 0xBF, 0xFF, 0xFB, 0, 0, 0x88, 0x1F, 0x08, 0x1B, 0x18}, "the file ends inside its header"},
		{"a whole run-length TGA", RunLength2x2Tga(), nullptr},
		{"a run-length TGA without its last pixel's bytes", Without(RunLength2x2Tga(), 3), "the file ends inside its pixels"},
		{"a whole PNG", TWO_BY_TWO_PNG, nullptr},
		{"a PNG chunk past the end", longChunk, "runs past the end of the file"},
		{"a PNG chunk of 4 GiB", hugeChunk, "runs past the end of the file"},
		{"a PNG without its end chunk", Without(TWO_BY_TWO_PNG, 12), "the file ends before its last chunk"},
	};
	for (const auto& c : cases)
	{
		CTextureImage image;
		std::string error;
		const bool read = image.Read("picture", c.bytes.data(), c.bytes.size(), error);
		EXPECT_EQ(read, c.reason == nullptr) << c.name << ": " << error;
		if (c.reason == nullptr)
		{
			EXPECT_EQ(image.GetWidth(), 2u) << c.name;
			EXPECT_EQ(image.GetHeight(), 2u) << c.name;
		}
		else
			EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
	}
}
