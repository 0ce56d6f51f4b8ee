#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include "core/Matrix.h"
#include "graphics/FontSprite.h"
#include "graphics/InlineFlagSource.h"
#include "graphics/NullFontEngine.h"
#include "graphics/TextWrap.h"
#include "script/GuiSettings.h"
#include "script/SystemSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
	const char* const FONT_BLOCK = "name = \"test\" fontName = \"Any Face\" height = 16 color = -1";

	class SystemFont : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SetFontEngine(new CFixedWidthEngine());
			// The settings are shared by the whole program, and one test overwrites the language,
			// so it is kept for TearDown.
			m_Language = GetSystemSettings()->GetGui().GetLanguage();
		}
		void TearDown() override
		{
			GetSystemSettings()->GetGui().SetLanguage(m_Language);
			SetFontEngine(nullptr);
		}

		CGlyphCaptureDevice m_Device;
		int m_Language = 0;
	};
}

TEST_F(SystemFont, MeasuresWidthsWithTrailingBlanksAndNeverBelowZero)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	ASSERT_TRUE(font->IsCreated());
	const std::string tenThousand(10000, 'x');
	// A count of -1 takes the whole text, and one past its end stops there: "ab" with 9 is 2 x 7 =
	// 14. The two trailing blanks of "ab  " add 6, hence 20, and a count of 2 leaves them out.
	struct
	{
		const char* text;
		int count;
		int width;
	} cases[] = {
		{"ab  ", 4, 20},
		{"ab  ", -1, 20},
		{"ab  ", 2, 14},
		{"ab", 0, 0},
		{"\x01", 1, 0},
		{tenThousand.c_str(), 10000, 70000},
		{"ab", 9, 14},
	};
	for (const auto& c : cases)
		EXPECT_EQ(font->GetTextWidth(c.text, c.count), c.width) << c.text << " count " << c.count;
	EXPECT_EQ(font->GetCharWidth(), 7);
	EXPECT_EQ(font->GetTextHeight(""), 0);
	EXPECT_EQ(font->GetTextHeight("one\ntwo"), 32);
}

TEST_F(SystemFont, FitsTextWithAnEllipsisOrLeavesItAlone)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	// Only the long line is written to the output. A text that fits, an empty one, and one whose
	// box of 5 rows is lower than a line of 16 leave it as it was.
	struct
	{
		std::string text;
		int width;
		int height;
		std::string out;
	} cases[] = {
		{"fits", 200, 20, "as set"},
		{"abc", 10, 5, "as set"},
		{"a long line of words that wraps", 60, 20, "a long..."},
		{"", 1, 1, "as set"},
	};
	for (const auto& c : cases)
	{
		std::string out = "as set";
		font->FitText(c.text, out, c.width, c.height, STextPair{0, 0});
		EXPECT_EQ(out, c.out) << c.text;
	}
	uint16_t width = 1;
	uint16_t height = 1;
	font->MeasureText("", 100, 100, STextPair{2, 2}, width, height);
	EXPECT_EQ(width, 1) << "an empty text leaves the size alone";
	font->MeasureText("ab cd", 100, 100, STextPair{2, 2}, width, height);
	EXPECT_EQ(width, 31);
	EXPECT_EQ(height, 16);
}

TEST_F(SystemFont, PlacesTheDrawingBoxByTheVerticalMode)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	SMatrix world;
	SetIdentity(world);
	world.m[3][0] = 10.0f;
	world.m[3][1] = 5.0f;
	m_Device.SetTransform(TRANSFORM_WORLD, world);
	// The box moves with the world's x and against its y, then shrinks by the border of 2: left
	// 100 + 10 + 2 = 112, top 20 - 5 + 2 = 17, right 100 + 10 + 100 - 2 = 208. Mode 2 adds the
	// full height of the size, 17 + 200 = 217; mode 4 adds half of both, 112 + 150 = 262 and 17 +
	// 100 = 117. Modes 1 and 3 give an empty rectangle, a box width of 0 the whole screen.
	struct
	{
		int vertical;
		int boxWidth;
		STextPair size;
		SRect rect;
	} cases[] = {
		{0, 0, {0, 0}, {0, 0, 640, 480}},
		{0, 100, {0, 0}, {112, 17, 208, 63}},
		{2, 100, {300, 200}, {112, 217, 208, 263}},
		{4, 100, {300, 200}, {262, 117, 358, 163}},
		{1, 100, {300, 200}, {0, 0, 0, 0}},
		{3, 100, {300, 200}, {0, 0, 0, 0}},
	};
	for (const auto& c : cases)
	{
		// Draw can write to the size it is given, so each case passes a copy.
		STextPair size = c.size;
		font->Draw("word", 0, c.vertical, 100, 20, c.boxWidth, 50, 2, 2, size);
		const SRect& rect = font->GetDrawRect();
		EXPECT_EQ(rect.left, c.rect.left) << "mode " << c.vertical;
		EXPECT_EQ(rect.top, c.rect.top) << "mode " << c.vertical;
		EXPECT_EQ(rect.right, c.rect.right) << "mode " << c.vertical;
		EXPECT_EQ(rect.bottom, c.rect.bottom) << "mode " << c.vertical;
	}
	STextPair size;
	font->Draw("word", 0, 0, 0, 0, 100, 50, 0, 0, size);
	EXPECT_EQ(size.x, 640) << "a 0 x 0 size becomes the screen's";
	EXPECT_EQ(size.y, 480);
}

TEST_F(SystemFont, TakesTheCentralEuropeanCharacterSetOnlyForPolish)
{
	// Language 4 gives 238 whether the charSet is empty or ANSI; in the other languages even a
	// charSet of 238 leaves 0.
	struct
	{
		int language;
		const char* charSet;
		int expected;
	} cases[] = {{4, "", 238}, {1, "238", 0}, {3, "EASTEUROPE", 0}, {4, "ANSI", 238}};
	for (const auto& c : cases)
	{
		GetSystemSettings()->GetGui().SetLanguage(c.language);
		auto font = ReadSystemFont(&m_Device, std::string(FONT_BLOCK) + " charSet = \"" + c.charSet + "\"");
		EXPECT_EQ(font->GetCharSet(), c.expected) << "language " << c.language;
	}
}

TEST_F(SystemFont, TheFontThatMadeTheSharedSpriteEndsIt)
{
	auto first = ReadSystemFont(&m_Device, FONT_BLOCK);
	CFontSprite* shared = CSystemFont::GetSharedSprite();
	ASSERT_NE(shared, nullptr);
	auto second = ReadSystemFont(&m_Device, FONT_BLOCK);
	EXPECT_EQ(CSystemFont::GetSharedSprite(), shared) << "later fonts share the sprite";
	// The second font is still alive here, yet the sprite goes with its maker.
	first.reset();
	EXPECT_EQ(CSystemFont::GetSharedSprite(), nullptr);
	STextPair size;
	m_Device.m_GlyphCorners.clear();
	second->Draw("word", 0, 0, 0, 0, 100, 50, 0, 0, size);
	EXPECT_TRUE(m_Device.m_GlyphCorners.empty()) << "no font draws through a sprite that is gone";
	auto third = ReadSystemFont(&m_Device, FONT_BLOCK);
	EXPECT_NE(CSystemFont::GetSharedSprite(), nullptr) << "the next font makes a new one";
}

TEST_F(SystemFont, AFontWhoseBlockFailedDrawsAndMeasuresNothing)
{
	// The height is a word where a number belongs, so the font stays uncreated, and later calls
	// answer 0 or draw nothing.
	auto font = ReadSystemFont(&m_Device, "name = \"broken\" height = tall");
	EXPECT_FALSE(font->IsCreated());
	EXPECT_EQ(font->GetTextWidth("abc", 3), 0);
	EXPECT_EQ(font->GetTextHeight("abc"), 0);
	STextPair size;
	font->Draw("abc", 0, 0, 0, 0, 100, 50, 0, 0, size);
	EXPECT_TRUE(m_Device.m_GlyphCorners.empty());
}

TEST_F(SystemFont, PushAndPopColourOneLevel)
{
	// As an unsigned number -16744416 is 0xFF008020: opaque, no red, green 128, blue 32.
	auto font = ReadSystemFont(&m_Device, "name = \"c\" height = 12 color = -16744416");
	EXPECT_EQ(static_cast<uint32_t>(font->GetPackedColor()), 0xFF008020u);
	// Channels are cut, not rounded: 0.5 x 255 = 127.5 becomes 127, or 0x7F, and GetColor gives
	// back 127 / 255 instead of 0.5.
	font->PushColor(CColor(1.0f, 0.5f, 0.0f, 1.0f));
	EXPECT_EQ(static_cast<uint32_t>(font->GetPackedColor()), 0xFFFF7F00u);
	EXPECT_NEAR(font->GetColor().GetGreen(), 127.0f / 255.0f, 1e-6);
	font->PopColor();
	EXPECT_EQ(static_cast<uint32_t>(font->GetPackedColor()), 0xFF008020u);
	EXPECT_FALSE(font->GetColor().IsWhite());
}

// Wrapping only measures, so the font is read without a device, and the test installs and removes
// the engine itself.
TEST(TextWrap, BreaksAtBlanksInsideWordsAndAlwaysEnds)
{
	SetFontEngine(new CFixedWidthEngine());
	auto font = ReadSystemFont(nullptr, FONT_BLOCK);
	// At 40, five letters take 35 and a sixth would make 42, so the word is cut after e. A cut
	// word also gets a break after its last piece, unless the text has its own newline there. At
	// width 0 a line still takes one letter, which lets the wrapping end.
	struct
	{
		std::string text;
		int width;
		std::string joined;
	} cases[] = {
		{"short", 100, "short"},
		{"one two three", 60, "one two\nthree"},
		{"abcdefghij", 40, "abcde\nfghij\n"},
		{"line\nnext", 100, "line\nnext"},
		{"abc", 0, "a\nb\nc\n"},
		{"abcdefghij\nk l", 40, "abcde\nfghij\nk l"},
		{"one two three\nfour five", 60, "one two\nthree\nfour\nfive"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(JoinWrappedLines(WrapTextLines(c.text, c.width, *font, false)), c.joined) << c.text;
		// A line never runs on past a break of the text.
		for (const SWrappedLine& line : WrapTextLines(c.text, c.width, *font, false))
		{
			const std::size_t at = line.text.find('\n');
			EXPECT_TRUE(at == std::string::npos || at + 1 == line.text.size()) << c.text << ": " << line.text;
		}
	}
	const std::vector<SWrappedLine> lines = WrapTextLines("abcdefghij", 40, *font, false);
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_TRUE(lines[0].soft);
	EXPECT_EQ(WrapTextLines("a b\nc", 1, *font, true).size(), 2u) << "a single line breaks at newlines only";
	SetFontEngine(nullptr);
}

TEST_F(SystemFont, ColourCodesTakeNoRoomAndDrawNoGlyph)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	// A code is the byte A7 and the one after it. Y and ! cannot continue the hex escape; a letter
	// from A to F would be swallowed by it.
	EXPECT_EQ(font->GetTextWidth("a\xA7Yb\xA7!", -1), font->GetTextWidth("ab", -1));
	EXPECT_EQ(font->GetTextWidth("\xA7Yab", -1), 14);
	STextPair size;
	font->Draw("a\xA7Yb", 0, 0, 0, 0, 100, 50, 0, 0, size);
	ASSERT_EQ(m_Device.m_GlyphCorners.size(), 2U);
	EXPECT_EQ(m_Device.m_GlyphCorners[1].first - m_Device.m_GlyphCorners[0].first, 7.0f) << "b stands right after a";
}

namespace
{
	// Flags of one country, "GBR", all over one texture.
	class CStandInFlags : public CInlineFlagSource
	{
	public:
		explicit CStandInFlags(CRenderDevice& device)
		{
			device.CreateTexture(32, 32, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, m_Texture.Receive());
		}
		CBaseTexture* GetFlag(const std::string& tag, float (&uv)[4]) const override
		{
			uv[0] = uv[1] = 0.0f;
			uv[2] = uv[3] = 1.0f;
			return tag == "GBR" ? m_Texture.Get() : nullptr;
		}
		// The room is 2 wider than the flag, so a centred flag starts (24 - 22) / 2 = 1 in.
		int GetFlagAdvance() const override { return 24; }
		int GetFlagWidth() const override { return 22; }
		int GetFlagHeight() const override { return 11; }
		// A money sign of 16 by 12, when the stand-in has one.
		CBaseTexture* GetMoneySign(float (&uv)[4], int& width, int& height) const override
		{
			if (!m_HasMoneySign)
				return CInlineFlagSource::GetMoneySign(uv, width, height);
			uv[0] = uv[1] = 0.0f;
			uv[2] = uv[3] = 1.0f;
			width = 16;
			height = 12;
			return m_Texture.Get();
		}
		bool m_HasMoneySign = false;

	private:
		CResourceRef<CTexture> m_Texture;
	};
}

TEST_F(SystemFont, FlagCodesTakeTheRoomOfTheCountrysFlagAndDrawIt)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	EXPECT_EQ(font->GetTextWidth("@GBR", -1), 28) << "without flags the code is plain text";
	CStandInFlags flags(m_Device);
	CInlineFlagSource::Install(&flags);
	// A code is @ and three capitals: lower case or two letters stay plain text at 7 a byte, and
	// in "@@GBR" the first @ is plain. An unknown country still takes the 24.
	const struct
	{
		const char* text;
		int width;
	} cases[] = {{"a@GBRb", 14 + 24}, {"@XXX", 24}, {"@gbr", 28}, {"@GB", 21}, {"@@GBR", 7 + 24}};
	for (const auto& c : cases)
		EXPECT_EQ(font->GetTextWidth(c.text, -1), c.width) << c.text;
	STextPair size;
	font->Draw("a@GBRb@XXX", 0, 0, 0, 0, 200, 50, 0, 0, size);
	// Taken out before the first ASSERT, which leaves the test on failure and would keep a pointer
	// to a dead local installed.
	CInlineFlagSource::Uninstall(&flags);
	std::vector<float> lefts;
	for (const auto& corner : m_Device.m_GlyphCorners)
		lefts.push_back(corner.first);
	std::sort(lefts.begin(), lefts.end());
	ASSERT_EQ(lefts.size(), 3U) << "a, the flag and b; the unknown country draws nothing";
	EXPECT_EQ(lefts[1] - lefts[0], 7.0f + 1.0f) << "the flag stands in the middle of its room after a";
	EXPECT_EQ(lefts[2] - lefts[0], 7.0f + 24.0f);
	EXPECT_EQ(CInlineFlagSource::Get(), nullptr);
}

// The money sign takes the room of the source's picture of it and draws that picture; a source without one, or no
// source, leaves it to the font as a plain byte.
TEST_F(SystemFont, TheMoneySignTakesTheRoomOfItsPictureAndDrawsIt)
{
	auto font = ReadSystemFont(&m_Device, FONT_BLOCK);
	EXPECT_EQ(font->GetTextWidth("8\xA4", -1), 14) << "without a source the sign is plain text";
	CStandInFlags source(m_Device);
	CInlineFlagSource::Install(&source);
	EXPECT_EQ(font->GetTextWidth("8\xA4", -1), 14) << "a source without the picture leaves the sign to the font";
	source.m_HasMoneySign = true;
	// The room is the picture's own width of 16, so unlike a flag it needs no centring.
	EXPECT_EQ(font->GetTextWidth("8\xA4!", -1), 7 + 16 + 7);
	STextPair size;
	font->Draw("8\xA4!", 0, 0, 0, 0, 200, 50, 0, 0, size);
	CInlineFlagSource::Uninstall(&source);
	std::vector<float> lefts;
	for (const auto& corner : m_Device.m_GlyphCorners)
		lefts.push_back(corner.first);
	std::sort(lefts.begin(), lefts.end());
	ASSERT_EQ(lefts.size(), 3U) << "8, the picture and !";
	EXPECT_EQ(lefts[1] - lefts[0], 7.0f) << "the picture stands right after 8";
	EXPECT_EQ(lefts[2] - lefts[0], 7.0f + 16.0f);
}
