#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "GlGraphicsFixture.h"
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
	constexpr uint32_t ART_PICTURE_CLEAR = 0xFF283040;

	// The pixel fixture with the game's "interface/core.gfx" read and its types loaded.
	class InterfaceArtPixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			if (!IsReady())
				return;
			std::ifstream gfx(TALVORA_DATA_DIR "/interface/core.gfx", std::ios::binary);
			m_Folder.Write("interface/core.gfx", std::string(std::istreambuf_iterator<char>(gfx), std::istreambuf_iterator<char>()));
			ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
			m_Graphics->LoadAllTypes();
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, ART_PICTURE_CLEAR, 1.0f, 0);
			SetUpScreenSpace();
		}

		// The interface pass's states: an orthographic projection of the screen centred on it, y up, without depth.
		void SetUpScreenSpace()
		{
			Device().SetTransform(TRANSFORM_VIEW, SMatrix{});
			Device().SetTransform(TRANSFORM_PROJECTION,
				MatrixOrthoRH(static_cast<float>(SIZE), static_cast<float>(SIZE), 0.0f, 1.0f));
			Device().SetRenderState(RS_LIGHTING, 0);
			Device().SetRenderState(RS_ZENABLE, 0);
			Device().SetRenderState(RS_CULLMODE, CULL_NONE);
			Device().SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
			Device().SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
		}

		// Draws the object as the interface pass does: its world matrix as the world transform, within its effect.
		void DrawObject(CRenderObject& object, CShaderEffect* effect = nullptr, const std::string& look = "up")
		{
			m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
			Device().SetTransform(TRANSFORM_WORLD, object.GetWorldMatrix());
			uint32_t passes = 1;
			if (effect != nullptr)
			{
				ASSERT_FALSE(Failed(effect->SetTechnique(look)));
				effect->Begin(&passes);
				effect->BeginPass(0);
			}
			object.Render(m_Graphics.get(), &Device(), &object.GetWorldMatrix(), object.GetTime(), object.GetFrame());
			if (effect != nullptr)
			{
				effect->EndPass();
				effect->End();
			}
		}

		template <class T>
		T& Create(const std::string& type, int x, int y)
		{
			auto* object = dynamic_cast<T*>(m_Graphics->CreateSprite(type, nullptr));
			EXPECT_NE(object, nullptr);
			object->Show();
			object->SetPosition(x, y);
			return *object;
		}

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
