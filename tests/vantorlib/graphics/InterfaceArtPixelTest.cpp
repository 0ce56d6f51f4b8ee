#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InterfaceArtPixelFixture.h"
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
	frame.SetSize(224u | 200u << 16);
	auto& panel = Create<CSpriteObject>("GFX_panel", 112, 108);
	auto& wide = Create<CSpriteObject>("GFX_panel", 40, 180);
	wide.SetScale(2.0f);
	wide.SetPosition(32, 120);
	Device().BeginScene();
	DrawObject(frame);
	DrawObject(panel, panel.GetEffect());
	DrawObject(wide, wide.GetEffect());
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/art_framed_panel.png"));
}

TEST_F(InterfaceArtPixels, TheButtonInItsFourLooks)
{
	const int states[] = {1, 3, 2, 4};
	Device().BeginScene();
	for (int i = 0; i < 4; ++i)
	{
		auto& button = Create<CSpriteObject>("GFX_button", 96, 24 + i * 56);
		button.SetFrame(states[i]);
		button.UpdateState();
		DrawObject(button, button.GetEffect(), button.GetStateName());
	}
	auto& turned = Create<CSpriteObject>("GFX_button", 176, 24);
	turned.SetFrame(1);
	turned.SetOrientation(2.0f);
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
	const std::string text = "The \xA7Rred\xA7! and \xA7Ggreen\xA7! armies march on the \xA7Yold\xA7! capital of Talvora.";
	SMatrix world;
	world.m[3][2] = -1.0f;
	Device().SetTransform(TRANSFORM_WORLD, world);
	const SRect boxes[] = {{4, 4, 124, 124}, {132, 4, 252, 124}, {4, 132, 124, 252}, {132, 132, 252, 252}};
	for (const SRect& box : boxes)
		Device().Clear(1, &box, CLEAR_TARGET, 0xFF3C4A60, 1.0f, 0);
	Device().BeginScene();
	STextPair size;
	for (int format = 0; format < 4; ++format)
		font->Draw(text, format, 0, boxes[format].left, boxes[format].top, 120, 120, 4, 4, size);
	Device().EndScene();
	EXPECT_EQ(size.x, SIZE);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/art_paragraph_formats.png"));
}

TEST_F(InterfaceArtPixels, ALineStripAtExactPixelsOverABarChart)
{
	auto& chart = Create<CBarChartObject>("GFX_barchart", 28, 140);
	chart.SetEntries({{0.9f, 0.2f, 0.2f, 0.4f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.3f, 0.4f, 0.9f, 0.7f}, {0.9f, 0.8f, 0.2f, 0.1f}, {0.8f, 0.8f, 0.8f, 0.55f}});
	CLineStripObject* strip = m_Graphics->CreateLineStrip(nullptr);
	strip->SetWidth(1.0f);
	for (const auto& [x, y] : {std::pair{20, 20}, {200, 20}, {200, 100}, {20, 100}, {20, 20}})
		strip->AddPoint(x, y);
	strip->Show();
	Device().BeginScene();
	DrawObject(chart);
	DrawObject(*strip);
	Device().EndScene();
	const CPixelImage picture = ReadBack();
	for (const auto& [x, y] : {std::pair{100, 20}, {200, 60}, {100, 100}, {20, 60}, {20, 20}, {200, 100}})
		EXPECT_EQ(picture.GetPixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
	for (const auto& [x, y] : {std::pair{100, 19}, {100, 21}, {199, 60}, {201, 60}, {100, 99}, {100, 101}})
		EXPECT_EQ(picture.GetPixel(x, y), ART_PICTURE_CLEAR) << x << ", " << y;
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/art_line_strip.png"));
}
