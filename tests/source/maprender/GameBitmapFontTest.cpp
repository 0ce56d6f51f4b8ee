// The game's bitmap font: flags, numbered symbols and counter icons inside a line of text, and text from another
// machine drawn plain.
#include "GameGraphicsFixture.h"

#include "PixelImage.h"
#include "core/InlineCodes.h"
#include "country/CountryDatabase.h"
#include "graphics/BitmapFont.h"
#include "graphics/SpriteType.h"
#include "graphics/Texture.h"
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

TEST_F(GameBitmapFontTest, ASymbolCodeDrawsItsFrame)
{
	// Frame n of the gold symbols carries a dark bar 4 texels wide and n + 1 high within the plate's 14 inner rows.
	const std::pair<const char*, int> cases[] = {{"{00", 4}, {"{07", 32}, {"{15", 56}};
	for (const auto& [text, bar] : cases)
	{
		const CPixelImage image = DrawLine(text);
		int dark = 0;
		for (int y = 0; y < image.GetHeight(); ++y)
			for (int x = 0; x < image.GetWidth(); ++x)
				dark += (image.GetPixel(x, y) & 0xFFFFFFu) == 0x3C1E0Au ? 1 : 0;
		EXPECT_EQ(dark, bar) << text;
	}
}

TEST_F(GameBitmapFontTest, AnIconShowsTheMiddleOfItsCounterThirtyWide)
{
	// The counter's gold disc of radius 6 at texel (32, 12) of 64 x 32, seen through u 0.26 to 0.75 and v 0.23 to
	// 0.55 stretched over 30 x 16: about 11 columns wide around column 15, and as high as the icon.
	const CPixelImage image = DrawLine("\xA3tax");
	int left = image.GetWidth();
	int right = -1;
	int top = image.GetHeight();
	int bottom = -1;
	for (int y = 0; y < image.GetHeight(); ++y)
		for (int x = 0; x < image.GetWidth(); ++x)
		{
			const uint32_t pixel = image.GetPixel(x, y);
			if (((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 150 && (pixel & 0xFF) < 100)
			{
				left = std::min(left, x);
				right = std::max(right, x);
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
		}
	const std::pair<int, int> drawn = DrawnSpan(image, bottom);
	EXPECT_EQ(drawn.second - drawn.first + 1, 30);
	EXPECT_NEAR((left + right) / 2.0 - drawn.first, 14.7, 1.0);
	EXPECT_NEAR(right - left + 1, 11, 1);
	EXPECT_GE(bottom - top + 1, 14);
}

// A counter picture whose sides are no powers of two, as a mod may bring: 48 x 24, its left half red and its right
// half blue. The icon shows the middle of the picture itself, about as much red as blue, and the counter's sprite holds
// the picture widened to 64 x 32 as it takes its coordinates, whichever of the two takes the picture first.
TEST_F(GameBitmapFontTest, ACounterPictureOfAnySizeShowsItsMiddleWhicheverTakesItFirst)
{
	CPixelImage picture(48, 24);
	for (int y = 0; y < 24; ++y)
		for (int x = 0; x < 48; ++x)
			picture.SetPixel(x, y, x < 24 ? 0xFFFF0000u : 0xFF0000FFu);
	std::string types = "spriteTypes = {\n";
	for (const char* name : {"sprite_first", "icon_first"})
	{
		ASSERT_TRUE(picture.SavePng(std::string("gfx/counter_") + name + ".png"));
		types += std::string("\tspriteType = { name = \"GFX_counter_") + name + "\" textureFile = \"gfx/counter_" + name + ".png\" }\n";
	}
	m_Folder.Write("interface/widecounters.gfx", types + "}\n");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/widecounters.gfx"));
	for (const bool spriteFirst : {true, false})
	{
		const std::string name = spriteFirst ? "sprite_first" : "icon_first";
		auto* sprite = dynamic_cast<CSpriteType*>(m_Graphics->GetSpriteType("GFX_counter_" + name));
		ASSERT_NE(sprite, nullptr) << name;
		if (spriteFirst)
			sprite->AddRef();
		const CPixelImage image = DrawLine("\xA3" + name);
		if (!spriteFirst)
			sprite->AddRef();
		int red = 0;
		int blue = 0;
		// The columns of the icon that show red, and those that show blue.
		for (int x = 0; x < image.GetWidth(); ++x)
		{
			bool redColumn = false;
			bool blueColumn = false;
			for (int y = 0; y < image.GetHeight(); ++y)
			{
				const uint32_t pixel = image.GetPixel(x, y);
				redColumn = redColumn || (((pixel >> 16) & 0xFF) > 200 && (pixel & 0xFF) < 50);
				blueColumn = blueColumn || ((pixel & 0xFF) > 200 && ((pixel >> 16) & 0xFF) < 50);
			}
			red += redColumn ? 1 : 0;
			blue += blueColumn ? 1 : 0;
		}
		EXPECT_NEAR(red, 15, 2) << name;
		EXPECT_NEAR(blue, 15, 2) << name;
		auto* texture = dynamic_cast<CTexture*>(sprite->GetTexture());
		ASSERT_NE(texture, nullptr) << name;
		SSurfaceDesc desc;
		ASSERT_FALSE(Failed(texture->GetLevelDesc(0, desc))) << name;
		EXPECT_EQ(desc.width, 64u) << name << ": the sprite's picture is widened";
		EXPECT_EQ(desc.height, 32u) << name << ": the sprite's picture is widened";
		sprite->Release();
	}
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
