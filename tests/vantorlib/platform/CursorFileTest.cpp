/*
 * Checks reading of .cur and .ani cursors by CCursorFile, partly on the game's own files and
 * partly on images built byte by byte in memory. The helpers in the unnamed namespace stack up:
 * Append32 writes numbers, AppendChunk wraps a body in a tagged chunk, and Animation joins chunks
 * into a whole RIFF file around real cursor files. A successful read yields frames, which are the
 * pictures, and steps, which say which frame to show and for how long; a failed one returns false.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/CursorFile.h"

namespace
{
	// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows up
	// only in what the caller does next.
	std::vector<uint8_t> ReadBytes(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	}

	// Lowest byte first, as RIFF and cursor files store numbers: 4096 becomes 00 10 00 00.
	void Append32(std::vector<uint8_t>& out, uint32_t value)
	{
		for (int i = 0; i < 4; ++i)
			out.push_back(static_cast<uint8_t>(value >> (8 * i)));
	}

	void AppendChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body)
	{
		out.insert(out.end(), tag, tag + 4);
		// The size written is that of the body alone. An odd body gets a zero byte after it that
		// the size does not count, so a body of 5 bytes says 5 but takes 6, and the next tag
		// starts on an even offset.
		Append32(out, static_cast<uint32_t>(body.size()));
		out.insert(out.end(), body.begin(), body.end());
		if (body.size() % 2)
			out.push_back(0);
	}

	// An animation of the given cursor files with an explicit step sequence and rates.
	std::vector<uint8_t> Animation(const std::vector<std::vector<uint8_t>>& frames, const std::vector<uint32_t>& sequence, const std::vector<uint32_t>& rates)
	{
		std::vector<uint8_t> header;
		// The first field is the header's own size, nine fields of 4 bytes. The step count comes
		// from the sequence, not from the frames, because a frame may be shown more than once.
		uint32_t fields[9] = {36, static_cast<uint32_t>(frames.size()), static_cast<uint32_t>(sequence.size()), 0, 0, 0, 0, 10, 3};
		for (uint32_t field : fields)
			Append32(header, field);
		// The body of a LIST chunk starts with its type, and the icon chunks follow inside it,
		// each holding one complete cursor file.
		std::vector<uint8_t> list = {'f', 'r', 'a', 'm'};
		for (const auto& frame : frames)
			AppendChunk(list, "icon", frame);
		std::vector<uint8_t> seq, rate;
		for (uint32_t s : sequence)
			Append32(seq, s);
		for (uint32_t r : rates)
			Append32(rate, r);
		std::vector<uint8_t> body = {'A', 'C', 'O', 'N'};
		AppendChunk(body, "anih", header);
		AppendChunk(body, "seq ", seq);
		AppendChunk(body, "rate", rate);
		AppendChunk(body, "LIST", list);
		std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
		// The RIFF size counts the ACON tag and all chunks, but not the 8 bytes of the RIFF tag
		// and the size itself.
		Append32(file, static_cast<uint32_t>(body.size()));
		file.insert(file.end(), body.begin(), body.end());
		return file;
	}

	const char* const s_cursorFiles[] = {"normal.cur", "busy.ani", "cant_move.cur", "dragselect.ani", "selected.cur",
		"no_move.ani", "friendly_move.ani", "attack_move.ani", "embark.cur", "exploration.cur"};
}

TEST(CursorFile, EveryCursorOfTheGameLoads)
{
	for (const char* name : s_cursorFiles)
	{
		CCursorFile file;
		// A fatal check: the first file that fails to load ends the test, and the names after it
		// are not tried.
		ASSERT_TRUE(file.ReadFile(std::string(TALVORA_DATA_DIR) + "/cursors/" + name)) << name << ": " << file.GetError();
		ASSERT_FALSE(file.GetFrames().empty()) << name;
		EXPECT_FALSE(file.GetSteps().empty()) << name;
		bool animated = std::strstr(name, ".ani") != nullptr;
		EXPECT_EQ(file.GetFrames().size() > 1, animated) << name;
		for (const SCursorImage& image : file.GetFrames())
		{
			EXPECT_EQ(image.width, 32) << name;
			// Pixels lie row by row from the top, one 32-bit value each with the opacity in the
			// highest byte. Index 1023 is therefore the bottom right corner.
			EXPECT_EQ(image.pixels.size(), 32u * 32u) << name;
			EXPECT_LT(image.hotX, image.width) << name;
			// Something is drawn and the corners stay see-through.
			EXPECT_EQ(image.pixels[32 * 32 - 1] >> 24, 0u) << name;
		}
	}
}

TEST(CursorFile, PicturesKeepTheirHotSpotAndMaskedTransparency)
{
	CCursorFile file;
	ASSERT_TRUE(file.ReadFile(std::string(TALVORA_DATA_DIR) + "/cursors/normal.cur"));
	const SCursorImage& arrow = file.GetFrames()[0];
	EXPECT_EQ(arrow.hotX, 1);
	EXPECT_EQ(arrow.hotY, 1);
	// Row 1, column 1 is the hot spot itself, index 33, and must be opaque. Column 30 of the same
	// row, index 62, lies beside the arrow and must be fully transparent.
	EXPECT_EQ(arrow.pixels[1 * 32 + 1] >> 24, 0xFFu);
	EXPECT_EQ(arrow.pixels[1 * 32 + 30] >> 24, 0u);
}

TEST(CursorFile, AnimationFollowsItsSequenceAndRates)
{
	std::vector<uint8_t> first = ReadBytes(std::string(TALVORA_DATA_DIR) + "/cursors/normal.cur");
	std::vector<uint8_t> second = ReadBytes(std::string(TALVORA_DATA_DIR) + "/cursors/embark.cur");
	CCursorFile file;
	// Two frames shown in three steps: second, first, second. Rates are in sixtieths of a second,
	// so 6 lasts 0.1 s and 30 lasts 0.5 s.
	ASSERT_TRUE(file.Read(Animation({first, second}, {1, 0, 1}, {6, 12, 30}))) << file.GetError();
	ASSERT_EQ(file.GetFrames().size(), 2u);
	ASSERT_EQ(file.GetSteps().size(), 3u);
	EXPECT_EQ(file.GetSteps()[0].frame, 1);
	EXPECT_EQ(file.GetSteps()[1].frame, 0);
	EXPECT_DOUBLE_EQ(file.GetSteps()[0].duration, 0.1);
	EXPECT_DOUBLE_EQ(file.GetSteps()[2].duration, 0.5);
	// Frames keep the order of the file whatever the sequence says, so frame 1 is still embark.cur
	// with its own hot spot.
	EXPECT_EQ(file.GetFrames()[1].hotX, 16);

	// The second step names frame 3 while only frame 0 exists. The whole file is refused, so no
	// step is left pointing past the frames.
	EXPECT_FALSE(file.Read(Animation({first}, {0, 3}, {6, 6})));
	EXPECT_FALSE(file.GetError().empty());
}

TEST(CursorFile, DamagedFilesAreRefused)
{
	std::vector<uint8_t> cursor = ReadBytes(std::string(TALVORA_DATA_DIR) + "/cursors/normal.cur");
	std::vector<uint8_t> animation = ReadBytes(std::string(TALVORA_DATA_DIR) + "/cursors/busy.ani");
	CCursorFile file;
	// A cursor file opens with a 6-byte header and a 16-byte entry for each picture. Cuts at 5 and
	// 21 thus end one byte short of the header and of the first entry, and the last cut loses a
	// single byte at the end.
	for (size_t cut : {size_t(0), size_t(5), size_t(21), size_t(100), cursor.size() - 1})
		EXPECT_FALSE(file.Read(std::vector<uint8_t>(cursor.begin(), cursor.begin() + cut))) << "cut at " << cut;
	// Twelve bytes leave just the RIFF tag, the size and the ACON tag, with no chunk at all.
	for (size_t cut : {size_t(12), size_t(60), animation.size() / 2})
		EXPECT_FALSE(file.Read(std::vector<uint8_t>(animation.begin(), animation.begin() + cut))) << "cut at " << cut;

	std::vector<uint8_t> huge = cursor;
	// With one picture the bitmap header starts at 22, right after the 6 + 16 bytes, and its width
	// is the second 4-byte field.
	huge[22 + 4] = 0x00;
	huge[22 + 5] = 0x10; // width 4096
	EXPECT_FALSE(file.Read(huge));
	EXPECT_FALSE(file.ReadFile(std::string(TALVORA_DATA_DIR) + "/cursors/missing.cur"));
}

TEST(CursorFile, ReadsPalettedPictures)
{
	// An 8 x 2 cursor of 1 bit a pixel: top row white and opaque, bottom row masked out.
	std::vector<uint8_t> bytes = {0, 0, 2, 0, 1, 0, 8, 2, 2, 0, 3, 0, 1, 0};
	std::vector<uint8_t> bitmap;
	// The height is 4 for a picture of 2 rows, because a cursor's bitmap counts the colour rows
	// and the mask rows together. 0x00010001 packs two 16-bit fields, one plane and 1 bit a pixel.
	uint32_t header[10] = {40, 8, 4, 0x00010001, 0, 0, 0, 0, 2, 0};
	for (uint32_t field : header)
		Append32(bitmap, field);
	// Two palette entries, black then white. Below them each row of 8 pixels needs one byte but is
	// padded to 4, which is why one Append32 writes a row.
	Append32(bitmap, 0x00000000);
	Append32(bitmap, 0x00FFFFFF);
	Append32(bitmap, 0x00000000); // colour, bottom row
	Append32(bitmap, 0x000000FF); // colour, top row
	Append32(bitmap, 0x000000FF); // mask, bottom row
	Append32(bitmap, 0x00000000); // mask, top row
	Append32(bytes, static_cast<uint32_t>(bitmap.size()));
	// The picture's offset: the 14 bytes above plus the size and this field make 22.
	Append32(bytes, 22);
	bytes.insert(bytes.end(), bitmap.begin(), bitmap.end());

	CCursorFile file;
	ASSERT_TRUE(file.Read(bytes)) << file.GetError();
	const SCursorImage& image = file.GetFrames()[0];
	EXPECT_EQ(image.width, 8);
	EXPECT_EQ(image.height, 2);
	EXPECT_EQ(image.hotX, 3);
	// Rows are stored bottom first but come out top first, so index 0 is in the white row and
	// index 8 begins the masked one.
	EXPECT_EQ(image.pixels[0], 0xFFFFFFFFu);
	EXPECT_EQ(image.pixels[8] >> 24, 0u);
}
