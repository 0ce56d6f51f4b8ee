/*
 * Checks how the font engine turns a face name into a font file and a font file into glyphs. The
 * engine is built from a list of configuration files, FindFontFile answers the path chosen for a
 * name, and OpenFace gives a face whose measures and coverage the last test examines. An
 * environment variable decides whether the machine's own fonts take part, so the test for it sets
 * that variable before it builds each engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EnvironmentValue.h"
#include "TestFonts.h"
#include "graphics/FontFace.h"
#include "platform/FreeTypeFontEngine.h"

namespace
{
	// The file name of a path.
	std::string FontFileName(const std::string& path)
	{
		// A path without a slash comes back whole.
		const size_t slash = path.rfind('/');
		return slash == std::string::npos ? path : path.substr(slash + 1);
	}

	struct SFaceCase
	{
		const char* face;
		const char* file;
	};
}

TEST(FreeTypeFontEngine, TheGamesConfigurationMapsTheFacesOfTheInterfaceToPackagedFonts)
{
	const CFreeTypeFontEngine engine({TestFontsConfiguration()});
	const SFaceCase cases[] = {
		{"Arial", "LiberationSans-Regular.ttf"},
		{"Liberation Sans", "LiberationSans-Regular.ttf"},
		{"DejaVu Sans", "DejaVuSans.ttf"},
		{"DejaVu Serif", "DejaVuSerif.ttf"},
		{"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
		{"No Such Face Anywhere", "DejaVuSans.ttf"},
		{"Helvetica", "DejaVuSans.ttf"},
		{"", "DejaVuSans.ttf"},
	};
	for (const SFaceCase& test : cases)
	{
		const std::string file = engine.FindFontFile(test.face);
		EXPECT_EQ(FontFileName(file), test.file) << test.face << " -> " << file;
		// Searching backwards from position 0 can only match at the start, so this asks whether
		// the path begins with the folder.
		EXPECT_EQ(file.rfind("/usr/share/fonts/truetype/", 0), 0u) << file;
	}
}

TEST(FreeTypeFontEngine, AModsConfigurationIsReadAfterTheGamesAndAMissingOneIsSkipped)
{
	const CFreeTypeFontEngine engine(
		{TestFontsConfiguration(), TEST_DATA_DIR "/modfonts/fonts.conf", TEST_DATA_DIR "/no_such_mod/fonts.conf"});
	// The face named by the mod resolves, and Arial keeps the file it has with the game's
	// configuration alone.
	EXPECT_EQ(FontFileName(engine.FindFontFile("Mod Title")), "DejaVuSerif.ttf");
	EXPECT_EQ(FontFileName(engine.FindFontFile("Arial")), "LiberationSans-Regular.ttf");
}

TEST(FreeTypeFontEngine, TheMachinesFontsComeOnlyWhenTheEnvironmentAllowsThem)
{
	{
		// The inner block ends this value's life before the same variable is set again below.
		const CEnvironmentValue ownOnly(CFreeTypeFontEngine::OWN_FONTS_ONLY_VARIABLE, "1");
		CFreeTypeFontEngine engine;
		EXPECT_EQ(engine.FindFontFile("DejaVu Sans"), "") << "no configuration names no font";
		// Without a font file there is still a face: it keeps the height asked for and its glyphs
		// are empty.
		auto face = engine.OpenFace("DejaVu Sans", 16);
		ASSERT_NE(face, nullptr);
		EXPECT_EQ(face->GetLineHeight(), 16);
		EXPECT_TRUE(face->RenderGlyph(U'H').coverage.empty());
	}
	const CEnvironmentValue machine(CFreeTypeFontEngine::OWN_FONTS_ONLY_VARIABLE, "");
	const CFreeTypeFontEngine engine;
	EXPECT_NE(engine.FindFontFile("DejaVu Sans"), "") << "fonts-dejavu-core is installed";
	const CFreeTypeFontEngine game({TestFontsConfiguration()});
	EXPECT_EQ(FontFileName(game.FindFontFile("Arial")), "LiberationSans-Regular.ttf") << "the game's mapping comes first";
}

TEST(FreeTypeFontEngine, LinesAreTheHeightTallAndGlyphsHaveCoverage)
{
	CFreeTypeFontEngine engine({TestFontsConfiguration()});
	for (const char* faceName : {"DejaVu Sans", "Arial"})
		for (int height : {12, 16, 24})
		{
			auto face = engine.OpenFace(faceName, height);
			EXPECT_EQ(face->GetLineHeight(), height);
			EXPECT_GT(face->GetAscent(), height / 2);
			EXPECT_LT(face->GetAscent(), height);
			EXPECT_GT(face->GetAdvance(U'W'), face->GetAdvance(U'i'));
			EXPECT_EQ(face->GetAdvance(U'\n'), 0);
			const SGlyphBitmap glyph = face->RenderGlyph(U'H');
			// This has to stop the test on failure, since max_element over an empty coverage gives
			// the end, which must not be read.
			ASSERT_GT(glyph.width, 0);
			EXPECT_LE(glyph.top, face->GetAscent() + 1);
			// One byte for each pixel, with no padding between the rows.
			EXPECT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width * glyph.height));
			EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255) << "the stems are solid";
			EXPECT_TRUE(face->RenderGlyph(U' ').coverage.empty());
			EXPECT_GT(face->RenderGlyph(U'\u0142').width, 0) << "Central European letters have glyphs";
		}
}
