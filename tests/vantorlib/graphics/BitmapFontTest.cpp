/*
 * Runs a small made-up font through reading, measuring, wrapping, drawing and the fallback face,
 * and checks the numbers that come out. SetUp writes the descriptor and a page into the fixture's
 * folder and has the graphics read a definition from which the font "grid" is made. Tests of odd
 * descriptors skip the folder and read the text straight into a font of their own. Drawing is
 * checked through the vertices and calls that the capturing device records, not through pixels.
 * The colour code table is shared by the bitmap fonts, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "InterfaceArtFixture.h"
#include "graphics/BitmapFont.h"
#include "graphics/BitmapFontCache.h"

namespace
{
	const char* const GRID_HEADER = "info face=\"Grid\" size=10 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
									"padding=0,0,0,0 spacing=1,1\ncommon lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";

	// The glyphs sit in cells of 8 by 8 on a page of 64 by 64, and the cells repeat after 64
	// codes. For 'b', code 98, x is 98 % 8 * 8 = 16 and y is 98 / 8 % 8 * 8 = 32. The reader goes
	// by position, so the order of the nine statements must stay as it is.
	std::string GlyphRecord(int code, int advance, int height)
	{
		return "char id=" + std::to_string(code) + " x=" + std::to_string(code % 8 * 8) + " y=" + std::to_string(code / 8 % 8 * 8) +
			" width=8 height=" + std::to_string(height) + " xoffset=1 yoffset=2 xadvance=" + std::to_string(advance) + " page=0\n";
	}

	// Letters, digits and signs 10 pixels wide, the blank 5 (its record giving a height), and "AV" kerned by -3.
	std::string GridDescriptor()
	{
		std::string descriptor = GRID_HEADER + GlyphRecord(' ', 5, 12);
		for (int code = '!'; code <= '~'; ++code)
			descriptor += GlyphRecord(code, 10, 10);
		// Codes 65 and 86 are 'A' and 'V'. The pair is stored with its first letter, which is why
		// tests count the pairs at 'A'.
		return descriptor + "kerning first=65 second=86 amount=-3\n";
	}

	// Must match the layout of the font's screen vertices: 12 bytes of position, 4 of colour and 8
	// of texture coordinates make the 24 that TextVertices asks for.
	struct SScreenTextVertex
	{
		float x, y, z;
		uint32_t diffuse;
		float u, v;
	};

	std::string ReadWholeFile(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}

	class BitmapFonts : public CInterfaceArtFixture
	{
	protected:
		void SetUp() override
		{
			CInterfaceArtFixture::SetUp();
			// The table is static and keeps the first entry for a letter, so codes left by another
			// test would win over those read here.
			CBitmapFont::GetColorCodes().fill(CBitmapFont::SColorCode{});
			// Both files have to be there before the definition is read, since that is when the
			// font loads them.
			m_Folder.Write("gfx/fonts/grid.fnt", GridDescriptor());
			m_Folder.Write("gfx/fonts/grid.tga", ReadWholeFile(TALVORA_DATA_DIR "/gfx/white.tga"));
			ReadGfx("bitmapfonts = { bitmapfont = { name = \"grid\" fontName = \"grid\" color = ffffffff } }");
		}

		void TearDown() override
		{
			CBitmapFont::GetColorCodes().fill(CBitmapFont::SColorCode{});
			CInterfaceArtFixture::TearDown();
		}

		// The name must belong to a bitmap font already read, as the result of the cast is
		// dereferenced unchecked.
		CBitmapFont& Font(const std::string& name = "grid") { return *dynamic_cast<CBitmapFont*>(m_Graphics->GetFont(name)); }

		// A font of the grid's page read from the descriptor.
		std::unique_ptr<CBitmapFont> FontOf(const std::string& descriptor)
		{
			auto font = std::make_unique<CBitmapFont>(*m_Graphics);
			// The name given here stands in for a file name and turns up in the font's log lines.
			CTextLexer lexer(descriptor, "test.fnt");
			font->ReadDescriptor(lexer);
			return font;
		}

		// Goes through the whole code range, so glyphs stored under an unexpected code are counted
		// too.
		static int GlyphCount(const CBitmapFont& font)
		{
			int count = 0;
			for (int code = 0; code < CBitmapFont::GLYPH_COUNT; ++code)
				count += font.GetGlyph(static_cast<unsigned char>(code)) != nullptr ? 1 : 0;
			return count;
		}

		std::vector<SScreenTextVertex> TextVertices() const
		{
			// Gathers the screen text vertices of the draws recorded so far, so a test that draws
			// twice must clear the draws or allow for the earlier ones.
			return static_cast<CVertexCaptureDevice*>(m_Graphics->GetDevice())->VerticesOf<SScreenTextVertex>(24);
		}

		void Draw(const std::string& text, int format, int x, int maxWidth)
		{
			STextPair size;
			// The eight integers after the text, with the format first, are the parameters under
			// which the cache stores a text; the hash test repeats them in this order.
			Font().Draw(text, format, 0, x, 0, maxWidth, 400, 0, 0, size);
		}
	};
}

TEST_F(BitmapFonts, TheSampleFontsParseWithTheirPages)
{
	ReadGfx("bitmapfonts = { bitmapfont = { name = \"fps\" fontName = \"fps\" } bitmapfont = { name = \"tahoma_60\" fontName = \"tahoma_60\" } }");
	for (const char* name : {"fps", "tahoma_60"})
	{
		CBitmapFont& font = Font(name);
		EXPECT_GE(font.GetPageTexture(), 0) << name;
		EXPECT_GT(font.GetPageWidth(), 0) << name;
		EXPECT_GT(font.GetLineHeight(), font.GetBase() / 2) << name;
		EXPECT_NE(font.GetGlyph('A'), nullptr) << name;
		EXPECT_NE(font.GetGlyph(0xE9), nullptr) << name;
		// A blank only moves the pen and so has no height to draw.
		EXPECT_EQ(font.GetGlyph(' ')->height, 0) << name;
		EXPECT_GT(font.GetTextWidth("Talvora", -1), font.GetTextWidth("Tal", -1)) << name;
	}
}

TEST_F(BitmapFonts, DescriptorFieldsGoByPosition)
{
	const std::string glyphs = GlyphRecord(32, 5, 0) + GlyphRecord(65, 10, 10) + GlyphRecord(86, 10, 10);
	const std::string kerning = "kerning first=65 second=86 amount=-3\n";
	const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1";
	// The first header line alone, cut from the grid's header, so that each case can bring its own
	// second line.
	const std::string info = std::string(GRID_HEADER).substr(0, std::string(GRID_HEADER).find("common"));
	// The reader expects a fixed number of statements per line and does not look for names. One
	// extra statement puts it out of step: what was read before it stays, what follows is lost. An
	// extra one in the header thus costs every glyph, one after the glyphs costs only the kerning,
	// and one in the record of 'A' keeps 'A' but loses 'V'.
	struct
	{
		const char* name;
		std::string descriptor;
		int glyphs;
		size_t pairs;
	} cases[] = {
		{"the fixed layout", info + common + "\n" + glyphs + kerning, 3, 1},
		{"a sixth statement on the second header line", info + common + " packed=0\n" + glyphs + kerning, 0, 0},
		{"a page line between the parts", info + common + "\npage id=0 file=\"grid.tga\"\n" + glyphs + kerning, 0, 0},
		{"a character count line", info + common + "\nchars count=3\n" + glyphs + kerning, 0, 0},
		{"a kerning count line", info + common + "\n" + glyphs + "kernings count=1\n" + kerning, 3, 0},
		{"a tenth statement in a glyph record", info + common + "\nchar id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n" +
				GlyphRecord(86, 10, 10),
			1, 0},
	};
	for (const auto& c : cases)
	{
		std::unique_ptr<CBitmapFont> font = FontOf(c.descriptor);
		EXPECT_EQ(GlyphCount(*font), c.glyphs) << c.name;
		const CBitmapFont::SGlyph* a = font->GetGlyph('A');
		// In the cases that lose every glyph there is no 'A' to ask, which counts as no pairs.
		EXPECT_EQ(a != nullptr ? a->kerning.size() : 0u, c.pairs) << c.name;
		// The line height comes before the extra statement in each case, so it survives.
		EXPECT_EQ(font->GetLineHeight(), 20) << c.name;
	}
}

TEST_F(BitmapFonts, TheBlankHasNoHeightWhateverItsRecordSays)
{
	// The grid's record gives the blank a height of 12 and an advance of 5. Only the height is
	// dropped.
	ASSERT_NE(Font().GetGlyph(' '), nullptr);
	EXPECT_EQ(Font().GetGlyph(' ')->height, 0);
	EXPECT_EQ(Font().GetGlyph(' ')->xadvance, 5);
	EXPECT_EQ(Font().GetBase(), 16);
}

TEST_F(BitmapFonts, ColorCodesKeepTheirFirstRowAndTakeTheKeysFirstLetter)
{
	// Within font "one", "Red" is cut to 'R', which is taken already. Font "two" comes later and
	// its green 'R' loses for the same reason, while its 'B' is new and enters the shared table.
	ReadGfx("bitmapfonts = {"
			" bitmapfont = { name = \"one\" fontName = \"grid\" colorcodes = { R = { 255 0 0 } Red = { 0 0 255 } Yellow = { 1.0 1.0 0.0 } }"
			"   color_override = { G = { 0 128 0 } G = { 0 0 0 } } }"
			" bitmapfont = { name = \"two\" fontName = \"grid\" color = ff804020 colorcodes = { R = { 0 255 0 } B = { 0 0 255 } } }"
			" }");
	const CBitmapFont::ColorTable& codes = CBitmapFont::GetColorCodes();
	EXPECT_EQ(codes['R'].code, 'R');
	EXPECT_EQ(codes['R'].color.GetRed(), 1.0f);
	EXPECT_EQ(codes['R'].color.GetBlue(), 0.0f);
	EXPECT_EQ(codes['Y'].code, 'Y');
	// Decimals are read as fractions, so 1.0 is full green, whereas the whole numbers of 'R' are
	// parts of 255.
	EXPECT_EQ(codes['Y'].color.GetGreen(), 1.0f);
	EXPECT_EQ(codes['B'].code, 'B');
	// 'G' occurs only among the overrides, which belong to the font. Its row in the shared table
	// keeps the code of an unused entry.
	EXPECT_EQ(codes['G'].code, '\xA7');
	// Overrides keep the first row too: 128 and not the 0 that follows.
	EXPECT_NEAR(Font("one").GetColorOverrides()['G'].color.GetGreen(), 128.0f / 255.0f, 1e-6f);

	// A definition without a colour leaves the packed colour at 0, not at white.
	EXPECT_EQ(Font("one").GetPackedColor(), 0u);
	// The digits ff804020 are alpha, red, green and blue: 255, 128, 64 and 32.
	const CColor color = Font("two").GetColor();
	EXPECT_FLOAT_EQ(color.GetRed(), 128.0f / 255.0f);
	EXPECT_FLOAT_EQ(color.GetGreen(), 64.0f / 255.0f);
	EXPECT_FLOAT_EQ(color.GetBlue(), 32.0f / 255.0f);
	EXPECT_FLOAT_EQ(color.GetAlpha(), 1.0f);
	EXPECT_FALSE(color.IsWhite());
}

TEST_F(BitmapFonts, PushColorSavesOneLevel)
{
	CBitmapFont& font = Font();
	font.PushColor(CColor(1.0f, 0.5f, 0.0f, 1.0f));
	// Half of 255 is 127.5 and the fraction is cut off, hence 7F.
	EXPECT_EQ(font.GetPackedColor(), 0xFFFF7F00u);
	font.PopColor();
	EXPECT_EQ(font.GetPackedColor(), 0xFFFFFFFFu);
	EXPECT_TRUE(font.GetColor().IsWhite());
}

TEST_F(BitmapFonts, MeasuresFitsAndWrapsText)
{
	const auto measure = [](const std::string& text, int width, int height, STextPair border) {
		// Captures by value, because the function runs in the loop at the end, long after the
		// arguments of this call are gone.
		return [=](CBitmapFont& font) {
			uint16_t w = 0;
			uint16_t h = 0;
			font.MeasureText(text, width, height, border, w, h);
			return std::to_string(w) + "x" + std::to_string(h);
		};
	};
	const auto fit = [](const std::string& text, int width, int height) {
		return [=](CBitmapFont& font) {
			std::string out;
			font.FitText(text, out, width, height, STextPair{});
			return out;
		};
	};
	const auto layOut = [](const std::string& text, int width) { return [=](CBitmapFont& font) { return font.LayOut(text, width, 0).text; }; };
	struct
	{
		const char* name;
		std::function<std::string(CBitmapFont&)> actual;
		std::string expected;
	} cases[] = {
		{"width with kerning", [](CBitmapFont& font) { return std::to_string(font.GetTextWidth("AV", -1)); }, "17"},
		{"width of the widest line", [](CBitmapFont& font) { return std::to_string(font.GetTextWidth("ab\ncde", -1)); }, "30"},
		{"width of no text", [](CBitmapFont& font) { return std::to_string(font.GetTextWidth("ab", 0)); }, "0"},
		{"measure of no text", measure("", 100, 100, STextPair{3, 4}), "6x28"},
		{"measure of two lines", measure("ab\ncd", 100, 100, STextPair{}), "20x40"},
		{"fit into one line", fit("abcdefghijkl", 100, 20), "abcde ..."},
		{"fit of three bytes", fit("abc", 20, 20), "..."},
		{"fit of a text that fits", fit("abc", 100, 20), "abc"},
		{"fit of a text of two lines into two", fit("abcdefghijklmn", 100, 40), "abcdefghijklmn"},
		{"wrap with line breaks",
			[](CBitmapFont& font) {
				std::string out;
				// Two words and their blank take 85 pixels; with the third it would be 130. The
				// blank at the break is replaced by the line break.
				font.WrapText("aaaa bbbb cccc", out, 100, 100, STextPair{}, false, true);
				return out;
			},
			"aaaa bbbb\ncccc"},
		{"wrap cut at the last blank",
			[](CBitmapFont& font) {
				std::string out;
				// The height leaves room for a single line, and the text that does not fit is
				// dropped together with the blank before it.
				font.WrapText("aaaa bbbb cccc dddd", out, 100, 20, STextPair{}, true, false);
				return out;
			},
			"aaaa bbbb"},
		{"a word over 50 pixels is broken", layOut("ab cdefghijklmnop", 100), "ab \ncdefghij\nklmnop"},
		{"a shorter word moves whole", layOut("abcdefgh abcd", 100), "abcdefgh \nabcd"},
		{"60 line breaks give 55 lines",
			[](CBitmapFont& font) {
				// Sixty lines are asked for, but a layout holds no more than 55; the rest is left
				// out.
				std::string text;
				for (int i = 0; i < 60; ++i)
					text += "a\n";
				return std::to_string(font.LayOut(text, 100, 0).lines.size());
			},
			"55"},
		{"a long text is cut to 2,047 bytes",
			[](CBitmapFont& font) { return std::to_string(font.LayOut(std::string(3000, '\n'), 100, 0).lines.size()); }, "55"},
		{"a word longer than its buffer is cut",
			[](CBitmapFont& font) { return std::to_string(font.LayOut(std::string(400, 'a'), 100000, 0).text.size()); }, "255"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.actual(Font()), c.expected) << c.name;
}

TEST_F(BitmapFonts, JustifiedLinesFillTheWidthButAShortLastLine)
{
	// Four words take 95 pixels and a fifth would make 120, over the 110 allowed, so the line
	// breaks after "dd".
	Draw("aa bb cc dd ee ff", 3, 0, 110);
	const std::vector<SScreenTextVertex> vertices = TextVertices();
	// Blanks draw nothing: twelve letters, each of two triangles with six vertices.
	ASSERT_EQ(vertices.size(), 12u * 6u);
	std::vector<float> firstLine;
	std::vector<float> lastLine;
	// Takes the first vertex of each quad relative to the start of its line. The first line has
	// eight quads, so the second begins at vertex 48.
	for (size_t quad = 0; quad < 12; ++quad)
		(quad < 8 ? firstLine : lastLine).push_back(vertices[quad * 6].x - vertices[quad < 8 ? 0 : 48].x);
	// The three blanks grow from 5 to 8 pixels, so the words start at 0, 28, 56 and 84. The last
	// line keeps its blanks of 5, and its second word starts at 25.
	EXPECT_EQ(firstLine, (std::vector<float>{0, 10, 28, 38, 56, 66, 84, 94}));
	EXPECT_EQ(lastLine, (std::vector<float>{0, 10, 25, 35}));
	// The origin is the centre of the screen. To its left edge come the glyph's xoffset of 1 and
	// half a pixel.
	EXPECT_FLOAT_EQ(vertices[0].x, -SCREEN_WIDTH / 2 + 1.5f);
	EXPECT_FLOAT_EQ(vertices[48].y - vertices[0].y, -20.0f);
}

TEST_F(BitmapFonts, BlankTextsOfTwoBytesDrawNothing)
{
	const int before = Device().GetCalls().Count("SetFVF");
	// Two blanks return before the device is touched. Three get as far as setting the vertex
	// format but have no glyph to draw, and a text without glyphs is not cached.
	Draw("  ", 0, 0, 100);
	EXPECT_EQ(Device().GetCalls().Count("SetFVF"), before);
	Draw("   ", 0, 0, 100);
	EXPECT_EQ(Device().GetCalls().Count("SetFVF"), before + 1);
	EXPECT_TRUE(Device().m_Draws.empty());
	EXPECT_EQ(Font().GetCachedTextCount(), 0);
}

TEST_F(BitmapFonts, TheCacheKeepsEachTextAndPosition)
{
	Draw("Talvora", 0, 0, 100);
	// The repeated text is drawn from the vertex buffer filled the first time, so the number of
	// direct draws stays at 1.
	Draw("Talvora", 0, 0, 100);
	EXPECT_EQ(Device().m_Draws.size(), 1u);
	EXPECT_EQ(Device().m_BufferDraws, 1);
	// The position is part of the key: the same text 8 pixels further right becomes an entry of
	// its own.
	Draw("Talvora", 0, 8, 100);
	EXPECT_EQ(Device().m_Draws.size(), 2u);
	EXPECT_EQ(Font().GetCachedTextCount(), 2);
	// The cached texts live in device buffers, so a lost device must empty the cache.
	Font().OnDeviceLost();
	EXPECT_EQ(Font().GetCachedTextCount(), 0);
}

TEST_F(BitmapFonts, TextsOfOneHashDrawTheirOwnGlyphs)
{
	// The same eight integers that Draw passes for a width of 100.
	const std::array<int, 8> parameters{0, 0, 0, 0, 100, 400, 0, 0};
	// Checks the precondition first: if the hash changes, these two texts may no longer collide
	// and another pair has to be found for the test to prove anything.
	ASSERT_EQ(CBitmapFontCache::Hash("az", parameters), CBitmapFontCache::Hash("b=", parameters));
	Draw("az", 0, 0, 100);
	Draw("b=", 0, 0, 100);
	// Neither text came from the cache. Had the second been found by its hash alone, it would have
	// been served from the buffer with the glyphs of "az".
	EXPECT_EQ(Device().m_BufferDraws, 0);
	const std::vector<SScreenTextVertex> vertices = TextVertices();
	ASSERT_EQ(vertices.size(), 24u);
	const CBitmapFont::SGlyph* b = Font().GetGlyph('b');
	// Vertex 12 opens the second text; its u comes from the cell of 'b', which starts at x = 16.
	EXPECT_FLOAT_EQ(vertices[12].u, static_cast<float>(b->x) / static_cast<float>(Font().GetPageWidth()));
	EXPECT_EQ(Font().GetCachedTextCount(), 2);
}

TEST_F(BitmapFonts, ColorCodesColourTheGlyphsAfterThem)
{
	ReadGfx("bitmapfonts = { bitmapfont = { name = \"codes\" fontName = \"grid\" colorcodes = { R = { 255 0 0 } } } }");
	// A code is the byte A7 and one letter. The letter must not be a hexadecimal digit in this
	// literal, or the compiler would take it as part of the escape.
	Draw("a\xA7Rb\xA7!c\xA7Qd", 0, 0, 200);
	const std::vector<SScreenTextVertex> vertices = TextVertices();
	// The three codes draw nothing: only a, b, c and d give quads.
	ASSERT_EQ(vertices.size(), 24u);
	EXPECT_EQ(vertices[0].diffuse, 0xFFFFFFFFu);
	// 'R' makes 'b' red. The code with '!' returns to the font's own white, and the 'Q' that no
	// table defines leaves the colour white.
	EXPECT_EQ(vertices[6].diffuse, 0xFFFF0000u);
	EXPECT_EQ(vertices[12].diffuse, 0xFFFFFFFFu);
	EXPECT_EQ(vertices[18].diffuse, 0xFFFFFFFFu);
	// The code has no width either: 'b' follows 'a' at the usual advance of 10.
	EXPECT_FLOAT_EQ(vertices[6].x - vertices[0].x, 10.0f);
}

TEST_F(BitmapFonts, TextInATextureTakesTheBoxRoundedUpToPowersOfTwo)
{
	STextPair textureSize;
	STextPair box;
	// A given size of 100 by 20 is kept as the box, while the texture grows to 128 by 32.
	CResourceRef<CTexture> texture = Font().RenderToTexture({}, textureSize, box, "Go", nullptr, 100, 20, STextPair{0, 0}, 0, false, 1, true);
	ASSERT_TRUE(texture);
	EXPECT_EQ(textureSize.x, 128);
	EXPECT_EQ(textureSize.y, 32);
	EXPECT_EQ(box.x, 100);
	EXPECT_EQ(box.y, 20);
	EXPECT_EQ(TextVertices().size(), 12u) << "two glyphs";
	EXPECT_EQ(Device().GetCalls().Count("Clear 0 1 0xFFFF99"), 1) << "cleared to transparent light yellow";
	STextPair loose;
	// A size of 0 makes the box fit the text: 20 + 2 * 3 wide and 20 + 2 * 2 high.
	Font().RenderToTexture({}, textureSize, loose, "Go", nullptr, 0, 0, STextPair{3, 2}, 0, false, 1, true);
	EXPECT_EQ(loose.x, 26) << "the text and its borders";
	EXPECT_EQ(loose.y, 24);
	EXPECT_FALSE(Font().RenderToTexture(std::move(texture), textureSize, box, "", nullptr, 100, 20, STextPair{}, 0, false, 1, true))
		<< "an empty text without background gives no texture";
}

TEST_F(BitmapFonts, AnEmptyTextInATextureDrawsItsBackgroundAlone)
{
	CResourceRef<CTexture> background;
	Device().CreateTexture(64, 32, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, background.Receive());
	STextPair textureSize;
	STextPair box{64, 32};
	CResourceRef<CTexture> texture =
		Font().RenderToTexture({}, textureSize, box, "", background.Get(), 100, 20, STextPair{4, 4}, 0, false, 1, true);
	ASSERT_TRUE(texture);
	// The background is cut into three columns and three rows so that it can stretch to the box;
	// each cell has six vertices, 9 * 6 = 54.
	EXPECT_EQ(Device().VerticesOf<SWorldLabelVertex>(20).size(), 54u) << "the background's nine cells";
	EXPECT_TRUE(TextVertices().empty());
}

// The grid's glyphs sit 2 pixels under the line's top; the texture's centre is the origin.
TEST_F(BitmapFonts, AFixedBoxWithBackgroundCentresItsLinesAndOneWithoutStartsAtTheTopBorder)
{
	CResourceRef<CTexture> background;
	Device().CreateTexture(64, 64, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, background.Receive());
	STextPair textureSize;
	STextPair box{64, 64};
	Font().RenderToTexture({}, textureSize, box, "Go", background.Get(), 100, 60, STextPair{4, 4}, 0, false, 1, true);
	ASSERT_EQ(TextVertices().size(), 12u);
	// The box of 100 by 60 gives a texture of 128 by 64, so 64 - 32 measures from its middle. Then
	// come 20 for the centring, 2 for the glyph's yoffset and half a pixel, which leaves 10.5.
	EXPECT_FLOAT_EQ(TextVertices()[2].y, 64.0f - 20.0f - 32.0f - 2.0f + 0.5f) << "(60 - 20) / 2 below the top";
	// The vertices are gathered over the recorded draws, so the first text has to go before the
	// second is measured.
	Device().m_Draws.clear();
	Font().RenderToTexture({}, textureSize, box, "Go", nullptr, 100, 60, STextPair{4, 4}, 0, false, 1, true);
	// Without a background the top border of 4 takes the place of the 20, which puts the line at
	// 26.5.
	EXPECT_FLOAT_EQ(TextVertices()[2].y, 64.0f - 4.0f - 32.0f - 2.0f + 0.5f);
	EXPECT_FLOAT_EQ(TextVertices()[0].x, 4.0f - 64.0f + 1.0f + 0.5f) << "a left line starts at the border";
}

TEST_F(BitmapFonts, AWorldTextDrawsItsFirst99Bytes)
{
	Font().DrawInWorld(std::string(150, 'x'), 0, 100000, SVector3{}, SVector3{0, 1, 0}, SVector3{1, 0, 0}, 20.0f, 1.0f);
	EXPECT_EQ(Device().VerticesOf<SScreenTextVertex>(24).size(), 99u * 6u);
}

TEST_F(BitmapFonts, WorldLabelLinesAreCentredOnTheRightAxisOneLineHeightApart)
{
	std::vector<SWorldLabelVertex> vertices;
	const int written =
		Font().BuildWorldTextGeometry(vertices, "AB\nCDEF", SVector3{}, SVector3{0, 0, 1}, SVector3{1, 0, 0}, 20.0f, 100000);
	// Six letters of six vertices; the line break gives none.
	ASSERT_EQ(written, 36);
	ASSERT_EQ(vertices.size(), 36u);
	// The middle between the left edge of the first glyph and the right edge of the last: vertex 0
	// of a quad is on its left, vertex 1 on its right.
	const auto centreX = [&](size_t first, size_t last) { return (vertices[first * 6].x + vertices[last * 6 + 1].x) / 2.0f; };
	EXPECT_FLOAT_EQ(centreX(0, 1), 0.0f) << "AB";
	EXPECT_FLOAT_EQ(centreX(2, 5), 0.0f) << "CDEF";
	// Vertex 12 opens the second line, after the two glyphs of the first. The label's up axis is
	// z, so lower lines have a smaller z and y stays 0.
	EXPECT_FLOAT_EQ(vertices[0].z - vertices[12].z, 20.0f) << "one line height of 20 pixels, a pixel being one unit";
	EXPECT_FLOAT_EQ(vertices[0].y, 0.0f);
	// A, B, C, B, D, C: A-B along the text, A-C across it.
	EXPECT_FLOAT_EQ(vertices[1].x - vertices[0].x, 8.0f);
	EXPECT_FLOAT_EQ(vertices[2].z - vertices[0].z, 10.0f);
	EXPECT_FLOAT_EQ(vertices[3].x, vertices[1].x);
	EXPECT_FLOAT_EQ(vertices[5].z, vertices[2].z);
	EXPECT_FLOAT_EQ(vertices[4].x, vertices[1].x);
	EXPECT_FLOAT_EQ(vertices[4].z, vertices[2].z);
}

// A descriptor's records out of range are skipped and counted in the log under the descriptor's name; a line height
// or base out of range, or nothing readable, refuses the font with its name in the log.
TEST_F(BitmapFonts, RecordsOutOfRangeAreSkippedAndABrokenDescriptorIsNamed)
{
	const std::string info = std::string(GRID_HEADER).substr(0, std::string(GRID_HEADER).find("common"));
	const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";
	const std::string good = GlyphRecord(65, 10, 10) + GlyphRecord(86, 10, 10);
	// The two good records are 'A' and 'V', so a count of 2 means that just the bad ones were
	// skipped. The bad records come before, after and on both sides of the good ones, to show that
	// the reader stays in step. However many are skipped, one line in the log tells their number.
	// A refused font keeps neither glyphs nor a line height.
	const struct
	{
		const char* name;
		std::string descriptor;
		int glyphs;
		int lineHeight;
		const char* logged;
	} cases[] = {
		{"in range", info + common + good + "kerning first=65 second=86 amount=-3\n", 2, 20, nullptr},
		{"a wide glyph", info + common + good + "char id=66 x=0 y=0 width=99999 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n",
			2, 20, "has 1 glyph or kerning records out of range"},
		{"a negative advance and a far offset",
			info + common + "char id=67 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=-7 page=0\n" + good +
				"char id=68 x=0 y=0 width=8 height=10 xoffset=2000000000 yoffset=2 xadvance=10 page=0\n",
			2, 20, "has 2 glyph or kerning records out of range"},
		{"a glyph off its page", info + common + "char id=69 x=-8 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n" + good, 2,
			20, "has 1 glyph or kerning records out of range"},
		{"a kerning amount out of range", info + common + good + "kerning first=65 second=86 amount=-300000\n", 2, 20,
			"has 1 glyph or kerning records out of range"},
		{"no line height", info + "common lineHeight=0 base=16 scaleW=64 scaleH=64 pages=1\n" + good, 0, 0, "refused"},
		{"a line height beyond range", info + "common lineHeight=2147483647 base=16 scaleW=64 scaleH=64 pages=1\n" + good, 0, 0,
			"refused"},
		{"a negative base", info + "common lineHeight=20 base=-4 scaleW=64 scaleH=64 pages=1\n" + good, 0, 0, "refused"},
		{"random bytes", std::string("\x8b\x1f\x00 \xff=\x7f{ }}\"\n\x01\x02 = = 9 char", 27), 0, 0, "refused"},
	};
	for (const auto& c : cases)
	{
		const size_t before = m_Log.On(LOG_VANTOR_ERROR).size();
		std::unique_ptr<CBitmapFont> font = FontOf(c.descriptor);
		EXPECT_EQ(GlyphCount(*font), c.glyphs) << c.name;
		EXPECT_EQ(font->GetLineHeight(), c.lineHeight) << c.name;
		const std::vector<std::string> all = m_Log.On(LOG_VANTOR_ERROR);
		// The log keeps growing over the cases, so only the lines added by this one are looked at.
		const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
		if (c.logged == nullptr)
		{
			EXPECT_TRUE(lines.empty()) << c.name;
			continue;
		}
		ASSERT_EQ(lines.size(), 1u) << c.name;
		EXPECT_NE(lines[0].find(c.logged), std::string::npos) << c.name << ": " << lines[0];
		EXPECT_NE(lines[0].find("test.fnt"), std::string::npos) << c.name << ": " << lines[0];
	}
	const std::unique_ptr<CBitmapFont> kept = FontOf(info + common + good + "char id=66 x=0 y=0 width=-1 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n");
	// Without a kerning record "AV" is the plain 10 + 10.
	EXPECT_EQ(kept->GetTextWidth("AV", -1), 20) << "the glyphs in range still measure";
}

// The game's fonts name their descriptor files: a broken one on disk is named with its path.
TEST_F(BitmapFonts, ABrokenDescriptorFileIsNamedInTheLog)
{
	// Given with a length because the text contains a NUL byte, at which a string made from the
	// literal alone would end.
	m_Folder.Write("gfx/fonts/broken.fnt", std::string("info face=\"x\" size=\xff\xfe\n\x00\x01 common lineHeight=-3\n", 37));
	m_Folder.Write("gfx/fonts/broken.tga", ReadWholeFile(TALVORA_DATA_DIR "/gfx/white.tga"));
	ReadGfx("bitmapfonts = { bitmapfont = { name = \"broken\" fontName = \"broken\" } }");
	bool named = false;
	// The font's name and the path of its file must stand in the same line to count.
	for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
		named = named || (line.find("broken") != std::string::npos && line.find("gfx/fonts/broken.fnt") != std::string::npos);
	EXPECT_TRUE(named);
}

// A font that cannot draw its own glyphs (a refused descriptor, none at all, a descriptor without glyphs, no page)
// takes the glyphs of the fallback face at its height, said once in the log: its texts measure and draw, on the
// screen and as map labels, instead of leaving their place empty.
TEST_F(BitmapFonts, AFontThatCannotDrawItsGlyphsDrawsInTheFallbackFace)
{
	// Stands in for the real font engine so that the widths are known, 7 pixels a letter. The
	// setting outlasts the test, so the last line takes it back.
	SetFontEngine(new CFixedWidthEngine());
	const std::string info = "info face=\"Grid\" size=24 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 padding=0,0,0,0 "
							 "spacing=1,1\n";
	const std::string white = ReadWholeFile(TALVORA_DATA_DIR "/gfx/white.tga");
	// The fallback's height is the descriptor's line height if that is usable, as in "glyphless"
	// and "pageless" with 20. In "refused" it is 0, and the size of 24 from the first header line
	// is taken. Without either, as in "nameless" and "missing", it is the fixed fallback height.
	const struct
	{
		const char* name;
		std::string descriptor;
		bool page;
		int height;
	} cases[] = {
		{"refused", info + "common lineHeight=0 base=16 scaleW=64 scaleH=64 pages=1\n" + GlyphRecord('A', 10, 10), true, 24},
		{"nameless", "common lineHeight=-3\n", true, CBitmapFont::FALLBACK_HEIGHT},
		{"glyphless", info + "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n", true, 20},
		{"pageless", GridDescriptor(), false, 20},
		{"missing", std::string(), true, CBitmapFont::FALLBACK_HEIGHT},
	};
	for (const auto& c : cases)
	{
		const std::string file = std::string("gfx/fonts/") + c.name;
		// An empty descriptor stands for no file at all.
		if (!c.descriptor.empty())
			m_Folder.Write(file + ".fnt", c.descriptor);
		if (c.page)
			m_Folder.Write(file + ".tga", white);
		const size_t before = m_Log.On(LOG_VANTOR_ERROR).size();
		ReadGfx(std::string("bitmapfonts = { bitmapfont = { name = \"") + c.name + "\" fontName = \"" + c.name + "\" } }");
		CBitmapFont& font = Font(c.name);
		EXPECT_TRUE(font.IsFallback()) << c.name;
		EXPECT_EQ(font.GetLineHeight(), c.height) << c.name;
		EXPECT_EQ(font.GetTextWidth("Talvora", -1), 49) << c.name << ": seven letters of the face";
		std::vector<SWorldLabelVertex> vertices;
		// Seven letters of six vertices. Map labels take another path than screen text, so both
		// have to reach the fallback glyphs.
		EXPECT_EQ(font.BuildWorldTextGeometry(vertices, "Talvora", SVector3{}, SVector3{0, 0, 1}, SVector3{1, 0, 0}, 1.0f, 0), 42) << c.name;
		EXPECT_NE(m_Graphics->GetTextureManager().GetTexture(font.GetPageTexture()), nullptr) << c.name;
		STextPair size;
		const size_t drawn = TextVertices().size();
		font.Draw("Talvora", 0, 0, 0, 0, 400, 400, 0, 0, size);
		// Counted as an increase, because the draws of the earlier cases are still recorded.
		EXPECT_EQ(TextVertices().size(), drawn + 42) << c.name;
		const std::vector<std::string> all = m_Log.On(LOG_VANTOR_ERROR);
		// Counts from before the font was read to after it was measured and drawn, so a message
		// repeated on each use would be caught.
		int told = 0;
		for (size_t line = before; line < all.size(); ++line)
			told += all[line].find("cannot draw its own glyphs") != std::string::npos ? 1 : 0;
		EXPECT_EQ(told, 1) << c.name << ": said once, when it is read";
		EXPECT_NE(all.back().find("drawn in DejaVu Sans of " + std::to_string(c.height) + " pixels"), std::string::npos) << all.back();
	}
	// The font from SetUp was read before the engine was set and has a full descriptor and a page.
	EXPECT_FALSE(Font().IsFallback()) << "a whole font draws its own glyphs";
	SetFontEngine(nullptr);
}
