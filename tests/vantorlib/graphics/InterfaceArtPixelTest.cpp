/*
 * Draws panels, buttons, texts, a line strip and pictures into the fixture's target and judges the
 * pixels read back. A test creates and sets up its objects, draws them between BeginScene and
 * EndScene, and calls ReadBack only after that. The base SetUp has already loaded the types of
 * core.gfx, cleared the target and turned depth off, so a later draw covers an earlier one. Stored
 * pictures judge a whole look, while single pixels are probed where positions and sizes fix the
 * expected colour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InterfaceArtPixelFixture.h"
#include "TgaBytes.h"
#include "graphics/BarChartObject.h"
#include "graphics/BitmapFont.h"
#include "graphics/CorneredTileSpriteObject.h"
#include "graphics/Graphics.h"
#include "graphics/LineStripObject.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/SpriteObject.h"

namespace
{
	class InterfaceArtPixels : public CInterfaceArtPixelFixture
	{
	};
}

TEST_F(InterfaceArtPixels, APanelInACorneredFrame)
{
	auto& frame = Create<CCorneredTileSpriteObject>("GFX_window_frame", 16, 24);
	// The size is packed into one number, width in the low 16 bits and height in the high 16: here
	// 224 by 200.
	frame.SetSize(224u | 200u << 16);
	auto& panel = Create<CSpriteObject>("GFX_panel", 112, 108);
	auto& wide = Create<CSpriteObject>("GFX_panel", 40, 180);
	wide.SetScale(2.0f);
	wide.SetPosition(32, 120);
	Device().BeginScene();
	// The frame must come first: with depth off, the panels would vanish under it where they
	// overlap if it were drawn last. It is drawn without an effect, the panels within their own.
	DrawObject(frame);
	DrawObject(panel, panel.GetEffect());
	DrawObject(wide, wide.GetEffect());
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/art_framed_panel.png"));
}

TEST_F(InterfaceArtPixels, TheButtonInItsFourLooks)
{
	// Button states in the order they appear down the picture: 1 is "up", 3 "over", 2 "down" and 4
	// "disable". With a step of 56 the buttons stand at y 24, 80, 136 and 192.
	const int states[] = {1, 3, 2, 4};
	Device().BeginScene();
	for (int i = 0; i < 4; ++i)
	{
		auto& button = Create<CSpriteObject>("GFX_button", 96, 24 + i * 56);
		button.SetFrame(states[i]);
		// SetFrame alone is not enough: the state is brought up to date before GetStateName is
		// asked for the technique to draw with.
		button.UpdateState();
		DrawObject(button, button.GetEffect(), button.GetStateName());
	}
	auto& turned = Create<CSpriteObject>("GFX_button", 176, 24);
	turned.SetFrame(1);
	turned.SetOrientation(2.0f);
	// No look is passed, so DrawObject falls back to its default, "up", which suits state 1.
	DrawObject(turned, turned.GetEffect());
	auto& bar = Create<CSpriteObject>("GFX_bar", 8, 220);
	bar.SetCropBottomRight(48, 0);
	DrawObject(bar, bar.GetEffect());
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/art_button_looks.png"));
}

TEST_F(InterfaceArtPixels, AParagraphWithColourCodesInEachFormat)
{
	auto* font = dynamic_cast<CBitmapFont*>(m_Graphics->GetFont("fps"));
	ASSERT_NE(font, nullptr);
	// A hex escape runs on through every hex digit after it, so \xA7 may be followed directly by
	// R, G, Y or ! but not by a letter from A to F, which would need the literal split.
	const std::string text = "The \xA7Rred\xA7! and \xA7Ggreen\xA7! armies march on the \xA7Yold\xA7! capital of Talvora.";
	SMatrix world;
	// Text has no object to supply a world matrix, so one is set by hand. The right-handed
	// projection shows z from 0 to -1, and -1 is the depth interface objects are placed at too.
	world.m[3][2] = -1.0f;
	Device().SetTransform(TRANSFORM_WORLD, world);
	// Four boxes of 120 by 120, one in each quarter of the picture. The index of a box is also the
	// format number drawn in it, so reordering them changes the reference picture.
	const SRect boxes[] = {{4, 4, 124, 124}, {132, 4, 252, 124}, {4, 132, 124, 252}, {132, 132, 252, 252}};
	for (const SRect& box : boxes)
		Device().Clear(1, &box, CLEAR_TARGET, 0xFF3C4A60, 1.0f, 0);
	Device().BeginScene();
	STextPair size;
	for (int format = 0; format < 4; ++format)
		font->Draw(text, format, 0, boxes[format].left, boxes[format].top, 120, 120, 4, 4, size);
	Device().EndScene();
	// All four draws write to the same pair, so this sees what is left in it after the last one.
	EXPECT_EQ(size.x, SIZE);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/art_paragraph_formats.png"));
}

// A bitmap font whose descriptor is refused draws its texts, colour codes and all, in the packaged system face at the
// size its descriptor names, where it would otherwise leave them empty.
TEST_F(InterfaceArtPixels, ARefusedBitmapFontDrawsInTheFallbackFace)
{
	// This descriptor gives a lineHeight of 0 and lists no characters; the IsFallback assertion
	// below makes sure it really was refused, since the rest would otherwise test an ordinary
	// font.
	m_Folder.Write("gfx/fonts/refused.fnt", "info face=\"Grid\" size=20 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
											"padding=0,0,0,0 spacing=1,1\ncommon lineHeight=0 base=16 scaleW=64 scaleH=64 pages=1\n");
	ReadGfx("bitmapfonts = { bitmapfont = { name = \"refused\" fontName = \"refused\" color = ffffffff } }");
	auto* font = dynamic_cast<CBitmapFont*>(m_Graphics->GetFont("refused"));
	ASSERT_NE(font, nullptr);
	ASSERT_TRUE(font->IsFallback());
	SMatrix world;
	world.m[3][2] = -1.0f;
	Device().SetTransform(TRANSFORM_WORLD, world);
	constexpr uint32_t BOX = 0xFF3C4A60;
	const SRect box{4, 4, 252, 124};
	Device().Clear(1, &box, CLEAR_TARGET, BOX, 1.0f, 0);
	Device().BeginScene();
	STextPair size;
	font->Draw("The \xA7Rred\xA7! armies march on the old capital of Talvora.", 0, 0, box.left, box.top, 248, 120, 4, 4, size);
	Device().EndScene();
	const CPixelImage picture = ReadBack();
	// Counts the pixels of the box that no longer have its fill colour. An empty text would give 0
	// of the 248 x 120, so the check below catches a blank result by itself, without the reference
	// picture.
	int lit = 0;
	for (int y = box.top; y < box.bottom; ++y)
		for (int x = box.left; x < box.right; ++x)
			lit += picture.GetPixel(x, y) != BOX ? 1 : 0;
	EXPECT_GT(lit, 400) << "the text is drawn";
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/art_fallback_font.png"));
}

TEST_F(InterfaceArtPixels, ALineStripAtExactPixelsOverABarChart)
{
	auto& chart = Create<CBarChartObject>("GFX_barchart", 28, 140);
	chart.SetEntries({{0.9f, 0.2f, 0.2f, 0.4f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.3f, 0.4f, 0.9f, 0.7f}, {0.9f, 0.8f, 0.2f, 0.1f}, {0.8f, 0.8f, 0.8f, 0.55f}});
	CLineStripObject* strip = m_Graphics->CreateLineStrip(nullptr);
	strip->SetWidth(1.0f);
	// The last point repeats the first, which closes the rectangle. Only the first entry names
	// std::pair: the list's type is deduced from it and the bare braces take that type.
	for (const auto& [x, y] : {std::pair{20, 20}, {200, 20}, {200, 100}, {20, 100}, {20, 20}})
		strip->AddPoint(x, y);
	strip->Show();
	Device().BeginScene();
	DrawObject(chart);
	DrawObject(*strip);
	Device().EndScene();
	const CPixelImage picture = ReadBack();
	// The middle of each side and two opposite corners must be pure white, with no blending into
	// the background.
	for (const auto& [x, y] : {std::pair{100, 20}, {200, 60}, {100, 100}, {20, 60}, {20, 20}, {200, 100}})
		EXPECT_EQ(picture.GetPixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
	// The direct neighbours of the top, right and bottom sides must still be clear. A line two
	// pixels wide, or one lying half a pixel off, would colour one of them.
	for (const auto& [x, y] : {std::pair{100, 19}, {100, 21}, {199, 60}, {201, 60}, {100, 99}, {100, 101}})
		EXPECT_EQ(picture.GetPixel(x, y), ART_PICTURE_CLEAR) << x << ", " << y;
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/art_line_strip.png"));
}

// A picture whose sides are no powers of two is drawn whole, in its own size: red left half, blue right half, a green
// last column; and each frame of a strip of three such frames (red, green, blue) shows only its own colour.
TEST_F(InterfaceArtPixels, APictureOfNoPowerOfTwoSizeDrawsWhole)
{
	if (!IsReady())
		return;
	constexpr uint32_t RED = 0xFFE02020;
	constexpr uint32_t GREEN = 0xFF20E020;
	constexpr uint32_t BLUE = 0xFF2020E0;
	// Column 23 is tested first, as it would otherwise count as part of the blue half. Neither 24
	// x 12 nor the strip's 30 x 6 has a side that is a power of two.
	m_Folder.Write("gfx/odd_picture.tga", MakeTgaBytes(24, 12, [&](int x, int) { return x == 23 ? GREEN : x < 12 ? RED : BLUE; }));
	m_Folder.Write("gfx/odd_strip.tga", MakeTgaBytes(30, 6, [&](int x, int) { return x < 10 ? RED : x < 20 ? GREEN : BLUE; }));
	m_Folder.Write("interface/odd.gfx", "spriteTypes = {\n"
										"\tspriteType = { name = \"GFX_odd_picture\" textureFile = \"gfx/odd_picture.tga\" }\n"
										"\tspriteType = { name = \"GFX_odd_strip\" noOfFrames = 3 textureFile = \"gfx/odd_strip.tga\" }\n"
										"}\n");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/odd.gfx"));
	// The types loaded in SetUp did not include these two, so loading runs again after the new
	// file is read.
	m_Graphics->LoadAllTypes();
	auto& picture = Create<CSpriteObject>("GFX_odd_picture", 16, 16);
	picture.SetScale(4.0f);
	std::vector<CSpriteObject*> frames;
	for (int frame = 1; frame <= 3; ++frame)
	{
		// Frames are 10 texels wide, so 40 pixels at scale 4. With a step of 48 they cover x 16 to
		// 55, 64 to 103 and 112 to 151, leaving gaps of 8 between them.
		auto& strip = Create<CSpriteObject>("GFX_odd_strip", 16 + (frame - 1) * 48, 120);
		strip.SetScale(4.0f);
		strip.SetFrame(frame);
		frames.push_back(&strip);
	}
	Device().BeginScene();
	DrawObject(picture, picture.GetEffect());
	for (CSpriteObject* strip : frames)
		DrawObject(*strip, strip->GetEffect());
	Device().EndScene();
	const CPixelImage shot = ReadBack();
	// Texel n of the picture starts at x = 16 + 4n: texel 11 covers 60 to 63, texel 12 covers 64
	// to 67, and the picture ends before 112. The strip is probed near both edges of each frame,
	// where a neighbouring frame's colour would show first.
	const struct
	{
		int x, y;
		uint32_t argb;
		const char* what;
	} cases[] = {
		{18, 14, RED, "the picture's first column"},
		{60, 14, RED, "texel 11"},
		{66, 14, BLUE, "texel 12"},
		{104, 14, BLUE, "texel 22"},
		{112, 14, ART_PICTURE_CLEAR, "right of the picture"},
		{18, 114, RED, "frame 1's left"},
		{52, 114, RED, "frame 1's right"},
		{66, 114, GREEN, "frame 2's left"},
		{100, 114, GREEN, "frame 2's right"},
		{114, 114, BLUE, "frame 3's left"},
		{148, 114, BLUE, "frame 3's right"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(shot.GetPixel(c.x, c.y), c.argb) << c.what << " at " << c.x << ", " << c.y;
	// The last column, filtered with its blue neighbour and the clear beyond the picture, shows mostly green.
	const uint32_t last = shot.GetPixel(109, 14);
	// In ARGB order green is bits 8 to 15, red 16 to 23 and blue 0 to 7; the shifts bind tighter
	// than the masks.
	EXPECT_GT(last >> 8 & 0xFF, last >> 16 & 0xFF) << std::hex << last;
	EXPECT_GT(last >> 8 & 0xFF, last & 0xFF) << std::hex << last;
}
