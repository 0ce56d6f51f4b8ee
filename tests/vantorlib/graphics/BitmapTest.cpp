/*
 * Tests CBitmap's BMP reader and writer on files assembled in memory. SBmp turns a few header
 * fields and raw pixel bytes into a file image, and the Load helper runs such bytes through a
 * CMemoryFile into a bitmap and copies out what the bitmap then reports. The tests compare those
 * copies with rows worked out by hand, for refused, padded, top-down, offset and run-length coded
 * input. The last test saves bitmaps and feeds the written bytes back through the same helper.
 */
#include <gtest/gtest.h>

#include "CapturedLog.h"

#include "core/ByteBuffer.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "graphics/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
	using Bytes = std::vector<std::uint8_t>;

	// BMP fields are little-endian, so the low byte goes out first: 70 becomes 46 00 00 00 in hex.
	// A negative height cast to unsigned keeps its two's complement bits, so -2 becomes FE FF FF
	// FF.
	void PutU32(Bytes& out, std::uint32_t value)
	{
		for (int shift = 0; shift < 32; shift += 8)
			out.push_back(static_cast<std::uint8_t>(value >> shift));
	}

	void PutU16(Bytes& out, std::uint16_t value)
	{
		out.push_back(static_cast<std::uint8_t>(value));
		out.push_back(static_cast<std::uint8_t>(value >> 8));
	}

	// A BMP file: headers as given, a palette of paletteEntries grey entries, a gap of gap bytes, then the data.
	struct SBmp
	{
		int width = 1;
		int height = 1;
		int bits = 24;
		std::uint32_t compression = 0;
		std::uint32_t infoSize = 40;
		int paletteEntries = 0;
		int gap = 0;
		Bytes data;

		Bytes Build() const
		{
			Bytes out{'B', 'M'};
			// The file header takes 14 bytes, so a 40-byte info header, no palette and a gap of 6
			// put the data at 60.
			const std::uint32_t offset = 14 + infoSize + paletteEntries * 4 + gap;
			PutU32(out, offset + static_cast<std::uint32_t>(data.size()));
			PutU32(out, 0);
			PutU32(out, offset);
			PutU32(out, infoSize);
			PutU32(out, static_cast<std::uint32_t>(width));
			PutU32(out, static_cast<std::uint32_t>(height));
			PutU16(out, 1);
			PutU16(out, static_cast<std::uint16_t>(bits));
			PutU32(out, compression);
			PutU32(out, 0);
			PutU32(out, 2835);
			PutU32(out, 2835);
			PutU32(out, static_cast<std::uint32_t>(paletteEntries));
			PutU32(out, 0);
			// The fields written so far fill 14 + 40 bytes. This cuts them to 26 when infoSize is
			// 12 and pads them with zeroes to 138 when it is 124, so the real header length agrees
			// with offset.
			out.resize(14 + infoSize, 0);
			for (int i = 0; i < paletteEntries; ++i)
				out.insert(out.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0});
			// The filler is nonzero so that a reader ignoring the offset would pick up 0xEE
			// instead of a pixel.
			out.insert(out.end(), static_cast<std::size_t>(gap), 0xEE);
			out.insert(out.end(), data.begin(), data.end());
			return out;
		}
	};

	struct SLoaded
	{
		bool ok;
		std::string error;
		Bytes pixels;
		int width;
		int height;
		int stride;
	};

	SLoaded Load(const Bytes& bytes, CBitmap::ERowOrder order = CBitmap::ROWS_TOP_FIRST)
	{
		CMemoryFile file(new CByteBuffer(bytes.data(), bytes.size()), false, FILE_BINARY, true);
		file.SetName("map/picture.bmp");
		CBitmap bitmap;
		const bool ok = bitmap.Load(file, order);
		const std::uint8_t* pixels = bitmap.GetPixels();
		const std::size_t size = static_cast<std::size_t>(bitmap.GetStride()) * bitmap.GetHeight();
		// The pixels are copied because the pointer must not be used once bitmap goes out of
		// scope. An empty picture gives a size of 0 and so an empty vector.
		return {ok, bitmap.GetError(), Bytes(pixels, pixels + size), bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetStride()};
	}

	// Two rows of a 24-bit picture 3 pixels wide: each row padded to 12 bytes.
	Bytes TwoRowsOfThree()
	{
		return {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
	}
}

// Pictures the reader cannot take whole are refused with a reason that names the file, and leave
// an empty picture; those it can are read as their headers say.
TEST(Bitmap, RefusesPicturesItCannotReadNamingTheFile)
{
	SBmp notBmp;
	notBmp.data = TwoRowsOfThree();
	Bytes notBmpBytes = notBmp.Build();
	notBmpBytes[0] = 'P';

	SBmp deep;
	deep.bits = 32;
	// Four bytes are a complete 1 x 1 picture at 32 bits, so the depth is the reason for refusal
	// and not a lack of data.
	deep.data = Bytes(4, 0);

	SBmp truncated;
	truncated.width = 3;
	truncated.height = 2;
	truncated.data = TwoRowsOfThree();
	// Two padded rows need 2 * 12 = 24 bytes; 20 end inside the second row.
	truncated.data.resize(20);

	SBmp coreHeader;
	coreHeader.infoSize = 12;

	SBmp huge;
	// 30000 * 30000 * 3 is 2,700,000,000 bytes, more than a signed 32-bit int can hold. The file
	// carries no pixels, so the expected message also requires the size to be refused ahead of the
	// missing data.
	huge.width = 30000;
	huge.height = 30000;
	huge.compression = 0;

	SBmp lowestHeight;
	// INT32_MIN has no positive counterpart in 32 bits, so it cannot be negated into a row count
	// like other top-down heights.
	lowestHeight.height = INT32_MIN;
	lowestHeight.data = Bytes(4, 0);

	SBmp runLengthBeyondRow;
	runLengthBeyondRow.bits = 8;
	runLengthBeyondRow.width = 2;
	runLengthBeyondRow.compression = 1;
	runLengthBeyondRow.paletteEntries = 2;
	// A run of 3 pixels in a row 2 wide, followed by the end-of-bitmap code 0 1.
	runLengthBeyondRow.data = {3, 1, 0, 1};

	SBmp runLengthWithoutEnd;
	runLengthWithoutEnd.bits = 8;
	runLengthWithoutEnd.width = 2;
	runLengthWithoutEnd.height = 2;
	runLengthWithoutEnd.compression = 1;
	// One full row and an end-of-line code 0 0, but neither a second row nor an end-of-bitmap
	// code.
	runLengthWithoutEnd.data = {2, 1, 0, 0};

	struct
	{
		const char* name;
		Bytes bytes;
		const char* reason;
	} cases[] = {
		{"not BM", notBmpBytes, "illegal bitmap-type with a corrupt header"},
		{"32-bit", deep.Build(), "We do not support bitdepth at 32"},
		{"truncated", truncated.Build(), "ends inside its pixel data"},
		{"core header", coreHeader.Build(), "info header of 12 bytes"},
		{"huge", huge.Build(), "a size of 30000 x 30000 pixels is not supported"},
		{"the lowest height", lowestHeight.Build(), "a size of 1 x -2147483648 pixels is not supported"},
		{"run past the row", runLengthBeyondRow.Build(), "run-length data"},
		{"run-length without its end", runLengthWithoutEnd.Build(), "run-length data"},
		{"empty file", Bytes{}, "corrupt header"},
	};
	for (const auto& c : cases)
	{
		// A new capture for each case, made before the load, lets the last check demand exactly
		// one error line: the bitmap's own error text plus a newline.
		const CCapturedLog log;
		const SLoaded loaded = Load(c.bytes);
		EXPECT_FALSE(loaded.ok) << c.name;
		EXPECT_EQ(loaded.width, 0) << c.name;
		EXPECT_NE(loaded.error.find("map/picture.bmp"), std::string::npos) << c.name << ": " << loaded.error;
		EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.name << ": " << loaded.error;
		EXPECT_EQ(log.On(LOG_VANTOR_ERROR), std::vector<std::string>{loaded.error + "\n"}) << c.name;
	}
}

TEST(Bitmap, ReadsTwentyFourBitRowsWithoutTheirPadding)
{
	SBmp picture;
	picture.width = 3;
	picture.height = 2;
	picture.data = TwoRowsOfThree();
	const SLoaded bottomFirst = Load(picture.Build(), CBitmap::ROWS_BOTTOM_FIRST);
	ASSERT_TRUE(bottomFirst.ok) << bottomFirst.error;
	EXPECT_EQ(bottomFirst.stride, 9);
	EXPECT_EQ(bottomFirst.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
	// The height is positive, so the file's first row is the bottom one, and asking for the top
	// row first swaps the two.
	const SLoaded topFirst = Load(picture.Build());
	EXPECT_EQ(topFirst.pixels, (Bytes{11, 12, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A negative height stores the top row first; the memory rows come out as for the same picture stored bottom up.
TEST(Bitmap, HonoursTopDownRows)
{
	SBmp picture;
	picture.width = 3;
	picture.height = -2;
	picture.data = TwoRowsOfThree();
	const SLoaded topFirst = Load(picture.Build());
	ASSERT_TRUE(topFirst.ok) << topFirst.error;
	EXPECT_EQ(topFirst.height, 2);
	EXPECT_EQ(topFirst.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
	const SLoaded bottomFirst = Load(picture.Build(), CBitmap::ROWS_BOTTOM_FIRST);
	EXPECT_EQ(bottomFirst.pixels, (Bytes{11, 12, 13, 14, 15, 16, 17, 18, 19, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The pixel data start where the file header says, after a longer info header, a palette or a gap.
TEST(Bitmap, ReadsPixelsAtTheDataOffset)
{
	SBmp indexed;
	indexed.bits = 8;
	indexed.width = 2;
	indexed.height = 2;
	indexed.infoSize = 124;
	indexed.paletteEntries = 3;
	// Each 2-pixel row is padded to 4 bytes. The data start at 14 + 124 + 3 * 4 = 150, and the
	// loaded bytes are palette indices, not colours.
	indexed.data = {1, 2, 0, 0, 2, 0, 0, 0};
	const SLoaded loaded = Load(indexed.Build(), CBitmap::ROWS_BOTTOM_FIRST);
	ASSERT_TRUE(loaded.ok) << loaded.error;
	EXPECT_EQ(loaded.pixels, (Bytes{1, 2, 2, 0}));

	SBmp gapped;
	gapped.gap = 6;
	gapped.data = {10, 20, 30, 0};
	const SLoaded colour = Load(gapped.Build());
	ASSERT_TRUE(colour.ok) << colour.error;
	EXPECT_EQ(colour.pixels, (Bytes{10, 20, 30}));
}

// Runs, literal stretches, line ends and a delta that skips pixels, which stay 0.
TEST(Bitmap, DecodesRunLengthCodedPictures)
{
	SBmp picture;
	picture.bits = 8;
	picture.width = 4;
	picture.height = 3;
	picture.compression = 1;
	picture.paletteEntries = 8;
	// 4 7 fills the first row and 0 0 ends it. 0 3 introduces the literals 1 2 3, padded with a 0
	// to an even length, and 1 5 completes the second row. After the next 0 0, the delta 0 2 2 0
	// moves two pixels right and no rows up, 1 6 sets the third pixel, and 0 1 ends the picture
	// with the fourth untouched.
	picture.data = {4, 7, 0, 0, 0, 3, 1, 2, 3, 0, 1, 5, 0, 0, 0, 2, 2, 0, 1, 6, 0, 1};
	const SLoaded loaded = Load(picture.Build(), CBitmap::ROWS_BOTTOM_FIRST);
	ASSERT_TRUE(loaded.ok) << loaded.error;
	EXPECT_EQ(loaded.pixels, (Bytes{7, 7, 7, 7, 1, 2, 3, 5, 0, 0, 6, 0}));
}

TEST(Bitmap, SavesBottomUpFilesThatReadBack)
{
	CBitmap picture(2, 2, 24);
	const Bytes rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	std::copy(rows.begin(), rows.end(), picture.GetPixels());
	CByteBuffer buffer;
	CMemoryFile out(&buffer, true, FILE_BINARY, false);
	picture.Save(out);
	// 54 header bytes plus two rows of 6 bytes padded to 8 make 70, which is also the low byte of
	// the size field at offset 2.
	ASSERT_EQ(buffer.GetSize(), 70u);
	EXPECT_EQ(buffer[2], 70);
	const SLoaded loaded = Load(buffer.GetBytes());
	ASSERT_TRUE(loaded.ok) << loaded.error;
	EXPECT_EQ(loaded.pixels, rows);

	CBitmap grey(3, 1, 8);
	CByteBuffer greyBuffer;
	CMemoryFile greyOut(&greyBuffer, true, FILE_BINARY, false);
	// The neighbours of this pixel are expected to read back as 0 without being written, so the
	// check also relies on a new bitmap starting cleared.
	grey.GetPixels()[1] = 200;
	grey.Save(greyOut);
	EXPECT_EQ(Load(greyBuffer.GetBytes()).pixels, (Bytes{0, 200, 0}));
}
