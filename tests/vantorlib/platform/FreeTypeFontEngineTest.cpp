#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/FontFace.h"
#include "platform/FreeTypeFontEngine.h"

TEST(FreeTypeFontEngine, FindsInstalledFacesByNameAndFallsBackToDejaVu)
{
	EXPECT_NE(CFreeTypeFontEngine::FindFontFile("DejaVu Sans").find("DejaVuSans.ttf"), std::string::npos);
	EXPECT_NE(CFreeTypeFontEngine::FindFontFile("DejaVu Serif").find("DejaVuSerif"), std::string::npos);
	CFreeTypeFontEngine engine;
	auto face = engine.OpenFace("No Such Face Anywhere", 16);
	ASSERT_NE(face, nullptr);
	EXPECT_GT(face->GetAdvance(U'a'), 0) << "some installed face draws the text";
}

TEST(FreeTypeFontEngine, LinesAreTheHeightTallAndGlyphsHaveCoverage)
{
	CFreeTypeFontEngine engine;
	for (int height : {12, 16, 24})
	{
		auto face = engine.OpenFace("DejaVu Sans", height);
		EXPECT_EQ(face->GetLineHeight(), height);
		EXPECT_GT(face->GetAscent(), height / 2);
		EXPECT_LT(face->GetAscent(), height);
		EXPECT_GT(face->GetAdvance(U'W'), face->GetAdvance(U'i'));
		EXPECT_EQ(face->GetAdvance(U'\n'), 0);
		const SGlyphBitmap glyph = face->RenderGlyph(U'H');
		ASSERT_GT(glyph.width, 0);
		EXPECT_LE(glyph.top, face->GetAscent() + 1);
		EXPECT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width * glyph.height));
		EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255) << "the stems are solid";
		EXPECT_TRUE(face->RenderGlyph(U' ').coverage.empty());
	}
	auto polish = engine.OpenFace("DejaVu Sans", 16);
	EXPECT_GT(polish->RenderGlyph(U'\u0142').width, 0) << "Central European letters have glyphs";
}
