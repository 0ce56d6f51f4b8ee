/*
 * Draws four rows with a constant factor colour through the real OpenGL render system, without a
 * window, and compares the pixels with worked-out colours and a stored picture. The fixture builds
 * the render system, the graphics object and a one-texel texture, in that order, and takes them
 * down in reverse. DrawRow sets one blend, draws a quad and resets the stages, so no row inherits
 * the blend of the row before.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessDevice.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/Texture.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

namespace
{
	// The field order must match the vertex format given to SetFVF in DrawRow: position with rhw,
	// then diffuse, then one pair of texture coordinates.
	struct SFactorVertex
	{
		float x, y, z, rhw;
		uint32_t diffuse;
		float u, v;
	};

	constexpr uint32_t VERTEX_COLOUR = 0xFF404040;
	constexpr uint32_t TEXTURE_COLOUR = 0x8080FF00;
	constexpr uint32_t FACTOR = 0xFF204060;
	constexpr int ROW_HEIGHT = 64;
	constexpr int PICTURE_SIZE = 256;

	// The graphics object on a headless OpenGL system, with a 1 x 1 texture to blend over.
	class TextureFactorPixels : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			UseSoftwareRasteriser();
			std::string error;
			std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
			if (!system)
				GTEST_SKIP() << "No headless OpenGL: " << error;
			// From here the global render system holds the object, and DestroyRenderSystem in
			// TearDown ends it.
			SetRenderSystem(system.release());
			m_Settings.SetFullScreen(false);
			m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
			ASSERT_TRUE(m_Graphics->HasDevice());
			CRenderDevice& device = *m_Graphics->GetDevice();
			ASSERT_FALSE(Failed(device.CreateTexture(1, 1, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, m_Texture.Receive())));
			SLockedRect locked;
			ASSERT_FALSE(Failed(m_Texture->LockRect(0, locked, nullptr, 0)));
			*static_cast<uint32_t*>(locked.bits) = TEXTURE_COLOUR;
			m_Texture->UnlockRect(0);
		}

		void TearDown() override
		{
			// GoogleTest runs TearDown even when SetUp skipped the test, so the texture and
			// graphics object may still be empty here.
			m_Texture.Reset();
			m_Graphics.reset();
			DestroyRenderSystem();
		}

		// A quad across the picture in the row, blended as the graphics object sets it up, then the stages put back.
		void DrawRow(int row, bool modulate, bool textured)
		{
			CRenderDevice& device = *m_Graphics->GetDevice();
			m_Graphics->SetTextureFactorBlend(FACTOR, modulate, textured);
			device.SetTexture(0, textured ? m_Texture.Get() : nullptr);
			// Pixel centres lie at whole coordinates, so edges on halves cover whole pixels: row 1
			// runs from 63.5 to 127.5 and fills pixels 64 to 127.
			const float top = static_cast<float>(row * ROW_HEIGHT) - 0.5f;
			const float bottom = top + ROW_HEIGHT;
			const float right = PICTURE_SIZE - 0.5f;
			const SFactorVertex quad[] = {{-0.5f, top, 0.5f, 1.0f, VERTEX_COLOUR, 0, 0}, {right, top, 0.5f, 1.0f, VERTEX_COLOUR, 1, 0},
				{-0.5f, bottom, 0.5f, 1.0f, VERTEX_COLOUR, 0, 1}, {right, bottom, 0.5f, 1.0f, VERTEX_COLOUR, 1, 1}};
			device.SetFVF(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
			device.DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad, sizeof(SFactorVertex));
			m_Graphics->ResetTextureStages();
		}

		CGraphicsSettings m_Settings;
		std::unique_ptr<CGraphics> m_Graphics;
		CResourceRef<CTexture> m_Texture;
	};

	bool ChannelsNear(uint32_t actual, uint32_t expected)
	{
		// Each byte is compared by itself and may differ by 2, which leaves room for rounding in
		// the blend: 0x12 passes for 0x10, 0x13 does not.
		for (int shift = 0; shift < 32; shift += 8)
			if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2)
				return false;
		return true;
	}
}

// Rows from the top: textured with the factor added, textured and multiplied, untextured added, untextured
// multiplied. A textured surface takes its alpha from the texture times the factor.
TEST_F(TextureFactorPixels, TheFourBlendsOfAFactorColour)
{
	CRenderDevice& device = *m_Graphics->GetDevice();
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
	device.BeginScene();
	DrawRow(0, false, true);
	DrawRow(1, true, true);
	DrawRow(2, false, false);
	DrawRow(3, true, false);
	device.EndScene();
	const CPixelImage screen = ReadBackTarget(device);
	CPixelImage picture(PICTURE_SIZE, PICTURE_SIZE);
	// The target may be larger than the rows, so only their 256 x 256 corner is compared with the
	// stored picture.
	for (int y = 0; y < PICTURE_SIZE; ++y)
		for (int x = 0; x < PICTURE_SIZE; ++x)
			picture.SetPixel(x, y, screen.GetPixel(x, y));
	// In row 0 the red is texture times vertex, 0x80 x 0x40 / 0xFF = 0x20, plus the factor's 0x20,
	// giving 0x40. Row 1 multiplies that 0x20 by 0x20 instead, giving 0x04. Rows 2 and 3 start
	// from the vertex colour: 0x40 + 0x20 = 0x60, and 0x40 x 0x20 / 0xFF = 0x08.
	const uint32_t expected[] = {0x80408060, 0x80041000, 0xFF6080A0, 0xFF081018};
	for (int row = 0; row < 4; ++row)
	{
		// The sample is taken at the middle of each row, (128, 32) for the first, well away from
		// the edges between rows.
		const uint32_t actual = picture.GetPixel(PICTURE_SIZE / 2, row * ROW_HEIGHT + ROW_HEIGHT / 2);
		EXPECT_TRUE(ChannelsNear(actual, expected[row])) << "row " << row << ": " << std::hex << actual;
	}
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/texturefactor.png"));
}
