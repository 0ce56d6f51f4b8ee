// The flag atlas: its grid, the colours of a flag, the cache files and when they are used, and the atlas picture.
#include "GameGraphicsFixture.h"

#include "CapturedLog.h"
#include "PixelImage.h"
#include "core/LogChannels.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/TextureImage.h"
#include "graphics/TextureManager.h"
#include "graphics/TgaWriter.h"
#include "maprender/FlagTextSource.h"
#include "maprender/FlagTextureMap.h"
#include "script/Version.h"

#include <algorithm>
#include <functional>

namespace
{
// Builds the flag atlas from a list of tags over files in a test folder, and judges it by the
// status key shown: PROC_FLAGS when the cells are drawn, LOAD_FLAGS when the cache files serve.
// The tests then read back the index file, the cell coordinates, the log or the atlas picture. A
// tag's position in the list is its country index, so order matters: index 0 gets no flag file,
// and REB stands last, where indices out of range lead. Tests that build twice depend on the cache
// files the first build left.
const std::vector<std::string> SAMPLE_FLAG_TAGS = {"---", "FRA", "GBR", "VAL", "OST", "SAR", "KES", "TOR", "MIR", "HAL", "DUN", "CAS", "NAR", "REB"};

TEST(FlagTextureMapLayout, CellsFillAPowerOfTwoTexture)
{
	struct
	{
		// With 64-texel cells, 300 countries in 16 columns need 18.75 rows, so 19, raised to the
		// power of two 32: 1024 x 2048 texels. 256 fill their 16 x 16 grid exactly, while 65 need
		// a fifth row and so get 8.
		int countries, rows, columns, width, height;
	} cases[] = {{65, 8, 16, 1024, 512}, {300, 32, 16, 1024, 2048}, {200, 16, 16, 1024, 1024}, {256, 16, 16, 1024, 1024}, {14, 4, 4, 256, 256}};
	for (const auto& c : cases)
	{
		const CFlagTextureMap::SLayout layout = CFlagTextureMap::ComputeLayout(c.countries, 64, 64);
		EXPECT_EQ(layout.rows, c.rows) << c.countries;
		EXPECT_EQ(layout.columns, c.columns) << c.countries;
		EXPECT_EQ(layout.width, c.width) << c.countries;
		EXPECT_EQ(layout.height, c.height) << c.countries;
	}
}

TEST(FlagTextureMapColours, OneColourGivesPrimaryAsTertiaryAndNoSecondary)
{
	const std::vector<uint8_t> blue(16 * 8 * 4, 0);
	std::vector<uint8_t> pixels = blue;
	// Byte 0 of each 4-byte texel is blue, so setting it alone makes a plain blue flag.
	for (std::size_t i = 0; i < pixels.size(); i += 4)
		pixels[i] = 200;
	const CFlagTextureMap::SFlagColours colours = CFlagTextureMap::ExtractFlagColours(pixels.data(), 16, 8, 64);
	// Each channel comes back as the middle of a step of 32: 200 / 32 is 6, giving 6 * 32 + 16 =
	// 208, and 0 gives 16. The results are in the order red, green, blue, unlike the texels.
	const float expected[3] = {16.0f / 255.0f, 16.0f / 255.0f, (6 * 32 + 16) / 255.0f};
	for (int channel = 0; channel < 3; ++channel)
	{
		EXPECT_FLOAT_EQ(colours.colours[0][channel], expected[channel]);
		// A flag with no second colour reports white there.
		EXPECT_FLOAT_EQ(colours.colours[1][channel], 1.0f);
		EXPECT_FLOAT_EQ(colours.colours[2][channel], expected[channel]);
	}
}

// One map serves a whole test, so a second Build works on an object that already holds an atlas.
class FlagTextureMapTest : public CGameGraphicsFixture
{
protected:
	// Builds the atlas of the tags and answers the status it showed.
	std::string Build(const std::vector<std::string>& tags)
	{
		std::string shown;
		// A later key overwrites an earlier one, so the last status shown is the one returned.
		m_Map.Build("gfx/flags", tags, *m_Graphics, [&shown](const std::string& key) { shown = key; });
		return shown;
	}

	std::vector<std::pair<float, float>> AllCoords(int count) const
	{
		std::vector<std::pair<float, float>> coords;
		// Starts at 1 because index 0 has no cell of its own.
		for (int i = 1; i < count; ++i)
			coords.emplace_back(m_Map.GetFlagCoords(i).u, m_Map.GetFlagCoords(i).v);
		return coords;
	}

	CFlagTextureMap m_Map{64, 64};
};

TEST_F(FlagTextureMapTest, TheIndexFileNamesTheFlagsInCountryOrder)
{
	Build({"---", "SWE", "DAN", "NOR"});
	// Four tags give three names, as index 0 is left out, and a space follows each name, the last
	// one too.
	EXPECT_EQ(ReadTreeFile("gfx/flags/flagfiles.txt"), "0 SWE.tga DAN.tga NOR.tga ");
	int columns = 0;
	int rows = 0;
	m_Map.GetGridSize(columns, rows);
	EXPECT_EQ(columns, 2);
	EXPECT_EQ(rows, 2);
}

TEST_F(FlagTextureMapTest, ATagWithoutLetterGetsNoFlagButKeepsItsCell)
{
	CCapturedLog log;
	// 1AB stands between two real tags so that a lost cell would show: GBR would then move up into
	// the first row.
	Build({"---", "FRA", "1AB", "GBR"});
	const std::vector<std::string> errors = log.On(LOG_VANTOR_ERROR);
	EXPECT_NE(std::find(errors.begin(), errors.end(), "Missing flag for 1AB\n"), errors.end());
	EXPECT_EQ(ReadTreeFile("gfx/flags/flagfiles.txt").find("1AB"), std::string::npos);
	// Four countries in a 2 x 2 grid of 128 x 128 texels: the third one's cell begins the second row.
	EXPECT_FLOAT_EQ(m_Map.GetFlagCoords(3).u, 1.0f / 128.0f);
	// The added 1/128 is one texel of the 128, so the coordinates begin just inside the cell.
	EXPECT_FLOAT_EQ(m_Map.GetFlagCoords(3).v, 0.5f + 1.0f / 128.0f);
}

TEST_F(FlagTextureMapTest, AFlagThatCannotBeReadKeepsAWhiteCell)
{
	// The file is there but cannot be decoded; the build must log the error and still end with a
	// texture.
	m_Folder.Write("gfx/flags/FRA.tga", "not a picture");
	CCapturedLog log;
	Build(SAMPLE_FLAG_TAGS);
	const std::vector<std::string> errors = log.On(LOG_VANTOR_ERROR);
	EXPECT_NE(std::find(errors.begin(), errors.end(), "Missing flag for FRA\n"), errors.end());
	ASSERT_NE(m_Map.GetTexture(), nullptr);
}

TEST_F(FlagTextureMapTest, AnIndexOutsideTheAtlasShowsTheRebels)
{
	Build(SAMPLE_FLAG_TAGS);
	// REB has index 13. Index 1 takes the first cell, so REB lies at the start of the fourth row
	// of the 4 x 4 grid.
	const int rebels = static_cast<int>(SAMPLE_FLAG_TAGS.size()) - 1;
	// 14 is the first index past the list yet still within the 16 cells; 500 is past the whole
	// grid.
	for (int index : {14, 500})
	{
		EXPECT_EQ(m_Map.GetFlagCoords(index).u, m_Map.GetFlagCoords(rebels).u) << index;
		EXPECT_EQ(m_Map.GetFlagCoords(index).v, m_Map.GetFlagCoords(rebels).v) << index;
	}
	EXPECT_EQ(m_Map.GetFlagCoords(0).u, m_Map.GetFlagCoords(1).u);
	// The free cells after the last country's have no flag of their own.
	for (int k : {1, 3})
	{
		EXPECT_EQ(m_Map.GetExtraCellCoords(k).u, m_Map.GetFlagCoords(rebels).u) << k;
		EXPECT_EQ(m_Map.GetExtraCellCoords(k).v, m_Map.GetFlagCoords(rebels).v) << k;
	}
}

TEST_F(FlagTextureMapTest, AnUnchangedStartLoadsTheCacheAndAnyChangeRebuildsIt)
{
	struct
	{
		const char* change;
		std::function<void(std::vector<std::string>&, CGfxFolder&)> apply;
	} cases[] = {
		{"nothing", [](std::vector<std::string>&, CGfxFolder&) {}},
		{"one byte of a flag",
			[](std::vector<std::string>&, CGfxFolder& folder) {
				std::string bytes = ReadTreeFile("gfx/flags/VAL.tga");
				// Flipping one bit keeps the file's name and length, so only a check of its
				// contents can notice the change.
				bytes[100] = static_cast<char>(bytes[100] ^ 1);
				folder.Write("gfx/flags/VAL.tga", bytes);
			}},
		{"a country added", [](std::vector<std::string>& tags, CGfxFolder&) { tags.push_back("ZZZ"); }},
		{"a country removed", [](std::vector<std::string>& tags, CGfxFolder&) { tags.erase(tags.begin() + 3); }},
		{"the countries reordered", [](std::vector<std::string>& tags, CGfxFolder&) { std::swap(tags[1], tags[2]); }},
		{"the index deleted", [](std::vector<std::string>&, CGfxFolder&) { CVirtualFileSystem::Delete("gfx/flags/flagfiles.txt"); }},
		{"the colours deleted", [](std::vector<std::string>&, CGfxFolder&) { CVirtualFileSystem::Delete("gfx/flags/flagfilescolor.txt"); }},
		{"the atlas deleted", [](std::vector<std::string>&, CGfxFolder&) { CVirtualFileSystem::Delete("gfx/flags/flagfiles.tga"); }},
	};
	for (const auto& c : cases)
	{
		// The case before left its cache files, and with them the first build here could load
		// instead of draw.
		for (const char* file : {"flagfiles.txt", "flagfilescolor.txt", "flagfiles.tga"})
			CVirtualFileSystem::Delete(std::string("gfx/flags/") + file);
		// VAL gets FRA's picture anew in each case, so the bit flipped by one case does not reach
		// the next.
		m_Folder.Write("gfx/flags/VAL.tga", ReadTreeFile("gfx/flags/FRA.tga"));
		std::vector<std::string> tags = SAMPLE_FLAG_TAGS;
		ASSERT_EQ(Build(tags), "PROC_FLAGS") << c.change;
		const auto built = AllCoords(static_cast<int>(tags.size()));
		c.apply(tags, m_Folder);
		// The unchanged case is known by its text, so renaming it in the table would turn the
		// expected status round.
		const bool unchanged = std::string(c.change) == "nothing";
		EXPECT_EQ(Build(tags), unchanged ? "LOAD_FLAGS" : "PROC_FLAGS") << c.change;
		ASSERT_NE(m_Map.GetTexture(), nullptr) << c.change;
		if (unchanged)
			EXPECT_EQ(AllCoords(static_cast<int>(tags.size())), built);
	}
}

// Texts whose "@TAG" codes show the atlas's flags hear of every atlas made or let go, from the cache or drawn, so that a
// text drawn before the flags existed is drawn again with them.
TEST_F(FlagTextureMapTest, TextsHearOfEveryAtlasMade)
{
	CFlagTextSource source(m_Map, *m_Graphics);
	CInlineFlagSource::Install(&source);
	// Taken after Install, so a step cannot pass on a change that installing itself made.
	uint64_t generation = CInlineFlagSource::GetGeneration();
	// The order counts: the second step finds a cache only because the first one drew the atlas.
	for (const char* step : {"drawn", "from the cache", "let go"})
	{
		if (std::string(step) == "let go")
			m_Map.Clear();
		else
			Build(SAMPLE_FLAG_TAGS);
		EXPECT_GT(CInlineFlagSource::GetGeneration(), generation) << step;
		generation = CInlineFlagSource::GetGeneration();
	}
	// Install was given the address of a local, so it is taken back while the source still lives.
	CInlineFlagSource::Uninstall(&source);
	EXPECT_GT(CInlineFlagSource::GetGeneration(), generation) << "the source gone";
}

// The money sign's picture is loaded once, whether its file is there or missing, and holds one user of its slot until the
// texts' source goes.
TEST_F(FlagTextureMapTest, TheMoneySignIsLoadedOnceAndLetGo)
{
	const struct
	{
		const char* file;
		bool shown;
	} cases[] = {{"gfx/icon_font_gold.tga", true}, {"gfx/no_such_gold.tga", false}};
	CTextureManager& textures = m_Graphics->GetTextureManager();
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.file);
		m_Folder.Write("interface/gold.gfx", std::string("spriteTypes = {\n\tspriteType = {\n\t\tname = \"GFX_icon_font_gold\"\n\t\ttextureFile = \"") +
			c.file + "\"\n\t\tnoOfFrames = 16\n\t}\n}\n");
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/gold.gfx"));
		{
			// The inner block ends the source's life before the slot is looked up again below.
			CFlagTextSource source(m_Map, *m_Graphics);
			for (int text = 0; text < 4; ++text)
			{
				float uv[4] = {};
				int width = 0;
				int height = 0;
				EXPECT_EQ(source.GetMoneySign(uv, width, height) != nullptr, c.shown) << "text " << text;
				EXPECT_EQ(width > 0, c.shown);
			}
			// Four requests still leave one user, and a missing file has a slot as well.
			EXPECT_EQ(textures.GetReferenceCount(textures.FindTextureIndex(c.file)), 1);
		}
		EXPECT_EQ(textures.FindTextureIndex(c.file), -1) << "the slot let go with the source";
	}
}

// A device that draws nothing (the headless game's) reads back an atlas of zero bytes; one cached so is made again,
// and the atlas cached then holds the flags.
TEST_F(FlagTextureMapTest, ABlankCachedAtlasIsMadeAgain)
{
	ASSERT_EQ(Build(SAMPLE_FLAG_TAGS), "PROC_FLAGS");
	const std::string drawn = ReadTreeFile("gfx/flags/flagfiles.tga");
	CTextureImage image;
	std::string error;
	// The picture is decoded for its size, so that the blank one matches it in all but its texels.
	ASSERT_TRUE(image.Read("flagfiles.tga", reinterpret_cast<const uint8_t*>(drawn.data()), drawn.size(), error)) << error;
	const std::vector<uint8_t> zero(static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 4, 0);
	{
		const std::string blank = CTgaWriter::Encode(image.GetWidth(), image.GetHeight(), zero.data(), image.GetWidth() * 4);
		// The block destroys the file object before the next Build reads the same path.
		CVfsFile file("gfx/flags/flagfiles.tga", FILE_BINARY, true, "wb");
		file.Write(blank.data(), static_cast<int32_t>(blank.size()));
	}
	// The index and colour files still fit the tags, so the zero texels alone must cause the
	// redraw.
	EXPECT_EQ(Build(SAMPLE_FLAG_TAGS), "PROC_FLAGS");
	EXPECT_EQ(ReadTreeFile("gfx/flags/flagfiles.tga"), drawn);
	EXPECT_EQ(Build(SAMPLE_FLAG_TAGS), "LOAD_FLAGS");
}

TEST_F(FlagTextureMapTest, AModsFlagIsUsedAndSummed)
{
	m_Folder.Write("mod/m.mod", "extend = gfx\n");
	// The mod's OST carries REB's picture, which lets the checksum below be compared with that of
	// a known file.
	m_Folder.Write("mod/m/gfx/flags/OST.tga", ReadTreeFile("gfx/flags/REB.tga"));
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));
	EXPECT_EQ(CFlagTextureMap::GetFlagPath("OST.tga"), "mod/m/gfx/flags/OST.tga");
	EXPECT_EQ(CFlagTextureMap::GetFlagPath("FRA.tga"), "gfx/flags/FRA.tga");
	CVersion withMod("test");
	CFlagTextureMap::AddFlagChecksums(withMod, {"OST.tga"});
	CVersion rebels("test");
	rebels.AddFile("gfx/flags/REB.tga");
	// The sums agree although the paths differ: what counts is the bytes of the file the mod puts
	// in place.
	EXPECT_EQ(withMod.GetData(), rebels.GetData());
	EXPECT_EQ(Build(SAMPLE_FLAG_TAGS), "PROC_FLAGS");
	// With the mod loaded the cache is written under its folder, and the next build must find it
	// there.
	EXPECT_TRUE(CVirtualFileSystem::FileExists("mod/m/gfx/flags/flagfiles.tga"));
	EXPECT_EQ(Build(SAMPLE_FLAG_TAGS), "LOAD_FLAGS");
}

TEST_F(FlagTextureMapTest, TheAtlasOfTheSampleFlags)
{
	ASSERT_EQ(Build(SAMPLE_FLAG_TAGS), "PROC_FLAGS");
	const std::string bytes = ReadTreeFile("gfx/flags/flagfiles.tga");
	CTextureImage image;
	std::string error;
	ASSERT_TRUE(image.Read("flagfiles.tga", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error)) << error;
	// 14 tags take a 4 x 4 grid of 64-texel cells, hence 256 each way.
	ASSERT_EQ(image.GetWidth(), 256u);
	ASSERT_EQ(image.GetHeight(), 256u);
	CPixelImage atlas(256, 256);
	const std::vector<uint8_t>& texels = image.GetBytes(0, 0);
	for (int y = 0; y < 256; ++y)
		for (int x = 0; x < 256; ++x)
		{
			const uint8_t* texel = &texels[static_cast<std::size_t>(y * 256 + x) * 4];
			// Turns the blue, green, red byte order into one ARGB value and sets alpha to full, so
			// the reference is matched on colour alone.
			atlas.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(texel[2]) << 16 | static_cast<uint32_t>(texel[1]) << 8 | texel[0]);
		}
	EXPECT_TRUE(MatchesReference(atlas, TALVORA_SOURCE_DIR "/tests/source/maprender/data/sample_flag_atlas.png"));
}
}
