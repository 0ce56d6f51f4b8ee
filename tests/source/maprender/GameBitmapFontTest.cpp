// The game's bitmap font: flags, numbered symbols and counter icons inside a line of text, and text from another
// machine drawn plain.
#include "GameGraphicsFixture.h"

#include "PixelImage.h"
#include "core/InlineCodes.h"
#include "country/CountryDatabase.h"
#include "graphics/BitmapFont.h"
#include "maprender/GameBitmapFont.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <filesystem>

namespace
{
class GameBitmapFontTest : public CGameGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGameGraphicsFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		m_Graphics->LoadAllTypes();
		CScriptReader reader(new CTextLexer(std::string_view("FRA = { } GBR = { } OST = { } REB = { }"), "countries.txt"), "countries.txt", true);
		CountryDatabase::GetInstance()->Load(reader);
		m_Graphics->LoadFlags();
	}

	void TearDown() override
	{
		CountryDatabase::DestroyInstance();
		CGameGraphicsFixture::TearDown();
	}

	CGameBitmapFont& Font() { return *dynamic_cast<CGameBitmapFont*>(m_Graphics->GetFont("fps")); }

	// The line drawn at the top left of a dark screen.
	CPixelImage DrawLine(const std::string& text)
	{
		m_Graphics->BeginScene(false);
		Device().Clear(0, nullptr, CLEAR_TARGET, 0xFF202830, 1.0f, 0);
		m_Graphics->SetupScreenSpace();
		SMatrix world;
		SetIdentity(world);
		world.m[3][2] = -1.0f;
		Device().SetTransform(TRANSFORM_WORLD, world);
		STextPair size;
		Font().Draw(text, 0, 0, 8, 8, 240, 0, 0, 0, size);
		m_Graphics->EndScene();
		return ReadBackTarget(Device());
	}

	// The columns of a row whose pixel is not the background.
	static std::pair<int, int> DrawnSpan(const CPixelImage& image, int row)
	{
		int first = -1;
		int last = -1;
		for (int x = 0; x < image.GetWidth(); ++x)
			if (image.GetPixel(x, row) != 0xFF202830u)
			{
				if (first < 0)
					first = x;
				last = x;
			}
		return {first, last};
	}
};

TEST_F(GameBitmapFontTest, EveryBitmapFontOfTheGameIsTheGameFont)
{
	EXPECT_NE(dynamic_cast<CGameBitmapFont*>(m_Graphics->GetFont("fps")), nullptr);
	EXPECT_NE(dynamic_cast<CGameBitmapFont*>(m_Graphics->GetFont("Loading_Font")), nullptr);
	EXPECT_EQ(Font().GetIconWidth(), 30);
	EXPECT_EQ(Font().GetFlagWidth(), 24);
}

TEST_F(GameBitmapFontTest, AFlagCodeDrawsTheCountrysCellTwentyThreeWide)
{
	const CPixelImage image = DrawLine("@FRA");
	const auto span = DrawnSpan(image, 8 + 8);
	EXPECT_EQ(span.second - span.first + 1, 23);
	// France's flag is blue at the hoist and red at the fly.
	const uint32_t hoist = image.GetPixel(span.first + 2, 16);
	const uint32_t fly = image.GetPixel(span.second - 2, 16);
	EXPECT_GT(hoist & 0xFF, (hoist >> 16) & 0xFF);
	EXPECT_GT((fly >> 16) & 0xFF, fly & 0xFF);
}

TEST_F(GameBitmapFontTest, UnknownFlagsAndIconsDrawNothing)
{
	const CPixelImage image = DrawLine("@QQQ\xA3nothing");
	EXPECT_EQ(DrawnSpan(image, 16).first, -1);
}

TEST_F(GameBitmapFontTest, ALineWithAFlagASymbolAndAnIcon)
{
	const CPixelImage image = DrawLine("Tax @GBR {07 and \xA3tax of @OST");
	EXPECT_TRUE(MatchesReference(image, TALVORA_SOURCE_DIR "/tests/source/maprender/data/font_inline_pictures.png"));
}

TEST_F(GameBitmapFontTest, ARemoteNameDrawsPlain)
{
	const std::string name = "Bob@FRA{07\xA3tax\xA7Y";
	EXPECT_EQ(CInlineCodes::Strip(name), "BobFRA07taxY");
	const CPixelImage plain = DrawLine(CInlineCodes::Strip(name));
	const CPixelImage typed = DrawLine("BobFRA07taxY");
	EXPECT_EQ(plain.CountDifferences(typed, 0), 0);
}
}
