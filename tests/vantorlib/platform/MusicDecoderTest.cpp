/*
 * Music files are opened by content through CMusicDecoder::Open, read to the end, rewound and read
 * again, so both passes must give the same length. Files that are absent or hold something else
 * must come back as a null decoder.
 */
#include "platform/MusicDecoder.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
	// Decodes the whole file and returns its frame count.
	long DecodeAll(CMusicDecoder& decoder)
	{
		// Read counts frames while the buffer holds samples, so 4096 frames need 4096 times the
		// channel count.
		std::vector<std::int16_t> block(4096 * static_cast<std::size_t>(decoder.GetChannels()));
		long frames = 0;
		while (std::int32_t got = decoder.Read(block.data(), 4096))
		{
			frames += got;
		}
		return frames;
	}
}

TEST(MusicDecoder, DecodesVorbisAndMpegChosenByContent)
{
	CTempDir temp;
	// The same Ogg data under an .mp3 name still decodes as Vorbis.
	const std::string disguised = temp.Str() + "/really_ogg.mp3";
	{
		// The inner scope closes both streams, which flushes the copy to disk before Open reads
		// it.
		std::ifstream in(std::string(TALVORA_DATA_DIR) + "/music/night_watch.ogg", std::ios::binary);
		std::ofstream out(disguised, std::ios::binary);
		out << in.rdbuf();
	}
	for (const std::string& path : {std::string(TALVORA_DATA_DIR) + "/music/main_theme.mp3",
			 std::string(TALVORA_DATA_DIR) + "/music/night_watch.ogg", disguised})
	{
		auto decoder = CMusicDecoder::Open(path);
		ASSERT_NE(decoder, nullptr) << path;
		EXPECT_EQ(decoder->GetRate(), 22050) << path;
		EXPECT_EQ(decoder->GetChannels(), 1) << path;
		const long frames = DecodeAll(*decoder);
		// At 22050 frames a second, 66150 frames means each piece runs longer than three seconds.
		EXPECT_GT(frames, 22050 * 3) << path;
		ASSERT_TRUE(decoder->Rewind()) << path;
		EXPECT_EQ(DecodeAll(*decoder), frames) << path;
	}
}

TEST(MusicDecoder, RefusesOtherFiles)
{
	CTempDir temp;
	const std::string text = temp.Str() + "/notes.ogg";
	temp.WriteFile("notes.ogg", "not music at all");
	EXPECT_EQ(CMusicDecoder::Open(text), nullptr);
	EXPECT_EQ(CMusicDecoder::Open(temp.Str() + "/missing.mp3"), nullptr);
	EXPECT_EQ(CMusicDecoder::Open(std::string(TALVORA_DATA_DIR) + "/sound/click.wav"), nullptr);
}
