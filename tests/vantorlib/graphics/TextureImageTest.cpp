// Texture files that end before the pixels or chunks their headers claim are refused with the reason, rather than
// read with the missing bytes as black.
#include <gtest/gtest.h>

#include "TgaBytes.h"
#include "graphics/TextureImage.h"

#include <algorithm>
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

// A picture is opaque when no pixel can show what lies behind it: formats without alpha always, DXT1 unless a block in
// its three-colour mode uses the clear index, DXT5 unless an index gives an alpha below full.
TEST(TextureImage, TellsWhetherEveryPixelIsOpaque)
{
	const struct
	{
		EFormat format;
		TextureBytes block;
		bool opaque;
		const char* what;
	} cases[] = {
		{FORMAT_X8R8G8B8, {0x10, 0x20, 0x30, 0x00}, true, "colour without alpha"},
		{FORMAT_A8R8G8B8, {0x10, 0x20, 0x30, 0xFF}, true, "full alpha"},
		{FORMAT_A8R8G8B8, {0x10, 0x20, 0x30, 0xFE}, false, "alpha one below full"},
		{FORMAT_DXT1, {0x00, 0xF8, 0x1F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, true, "four-colour block, every index 3"},
		{FORMAT_DXT1, {0x1F, 0x00, 0x00, 0xF8, 0xAA, 0xAA, 0xAA, 0xAA}, true, "three-colour block without index 3"},
		{FORMAT_DXT1, {0x1F, 0x00, 0x00, 0xF8, 0xAA, 0xAA, 0xAA, 0xAB}, false, "three-colour block with one clear pixel"},
		{FORMAT_DXT5, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, "both alpha ends full"},
		{FORMAT_DXT5, {0xFF, 0xFF, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, "six-value mode's index 6 is clear"},
		{FORMAT_DXT5, {0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, "every index on the full end"},
		{FORMAT_DXT5, {0xFF, 0x80, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, "one index on the lower end"},
	};
	for (const auto& c : cases)
	{
		const bool compressed = c.format == FORMAT_DXT1 || c.format == FORMAT_DXT5;
		CTextureImage image;
		image.Reset(CTextureImage::KIND_FLAT, c.format, compressed ? 4 : 1, compressed ? 4 : 1, 1, 1);
		ASSERT_EQ(image.GetBytes(0, 0).size(), c.block.size()) << c.what;
		image.GetBytes(0, 0) = c.block;
		EXPECT_EQ(image.IsOpaque(), c.opaque) << c.what;
	}
}

// Widening to powers of two keeps every level's pixels (or 4 x 4 blocks) at the top left and clears the rest; a
// picture already of such sides, a cube and a volume stay as they are.
TEST(TextureImage, WidensAFlatPictureToPowersOfTwoLevelByLevel)
{
	const struct
	{
		CTextureImage::EKind kind;
		EFormat format;
		uint32_t width, height, levels, paddedWidth, paddedHeight;
	} cases[] = {
		{CTextureImage::KIND_FLAT, FORMAT_A8R8G8B8, 6, 3, 2, 8, 4},
		{CTextureImage::KIND_FLAT, FORMAT_DXT1, 12, 4, 1, 16, 4},
		{CTextureImage::KIND_FLAT, FORMAT_DXT5, 8, 20, 2, 8, 32},
		{CTextureImage::KIND_FLAT, FORMAT_X8R8G8B8, 16, 8, 1, 16, 8},
		{CTextureImage::KIND_VOLUME, FORMAT_A8R8G8B8, 6, 6, 1, 6, 6},
	};
	for (const auto& c : cases)
	{
		CTextureImage image;
		image.Reset(c.kind, c.format, c.width, c.height, 1, c.levels);
		for (uint32_t level = 0; level < c.levels; ++level)
			std::fill(image.GetBytes(0, level).begin(), image.GetBytes(0, level).end(), static_cast<uint8_t>(0x5A));
		image.PadToPowerOfTwo();
		const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + " format " + std::to_string(c.format);
		ASSERT_EQ(image.GetWidth(), c.paddedWidth) << what;
		ASSERT_EQ(image.GetHeight(), c.paddedHeight) << what;
		ASSERT_EQ(image.GetLevelCount(), c.levels) << what;
		for (uint32_t level = 0; level < c.levels; ++level)
		{
			const uint32_t width = CTextureImage::LevelSide(c.width, level);
			const uint32_t height = CTextureImage::LevelSide(c.height, level);
			const uint64_t pitch = CTextureImage::RowPitch(c.format, CTextureImage::LevelSide(c.paddedWidth, level));
			const std::vector<uint8_t>& bytes = image.GetBytes(0, level);
			ASSERT_EQ(bytes.size(), CTextureImage::LevelSize(c.format, CTextureImage::LevelSide(c.paddedWidth, level),
										CTextureImage::LevelSide(c.paddedHeight, level), 1)) << what << " level " << level;
			for (size_t at = 0; at < bytes.size(); ++at)
			{
				const bool inside = at % pitch < CTextureImage::RowPitch(c.format, width) && at / pitch < CTextureImage::RowCount(c.format, height);
				ASSERT_EQ(bytes[at], inside ? 0x5A : 0) << what << " level " << level << " byte " << at;
			}
		}
	}
}
