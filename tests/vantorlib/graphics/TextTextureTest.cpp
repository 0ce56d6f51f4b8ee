/*
 * Checks how a system font renders text into a texture: the box and texture sizes it reports, when
 * it reuses the texture passed in, and how it lays a nine-cell background behind framed copies. A
 * fixed-width font engine makes text sizes predictable, and the capture device records the draw
 * calls, glyph corners and background vertices that the tests then read.
 */
#include <gtest/gtest.h>

#include "FontTestSupport.h"

#include <string>

namespace
{
	class TextTexture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The engine is set before the font is read, and TearDown lets the font go before it
			// takes the engine away.
			SetFontEngine(new CFixedWidthEngine());
			m_Font = ReadSystemFont(&m_Device, "name = \"test\" fontName = \"Any\" height = 16");
		}
		void TearDown() override
		{
			m_Font.reset();
			SetFontEngine(nullptr);
		}

		CResourceRef<CTexture> MakeTexture(uint32_t width, uint32_t height)
		{
			CResourceRef<CTexture> texture;
			m_Device.CreateTexture(width, height, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive());
			return texture;
		}

		CGlyphCaptureDevice m_Device;
		std::unique_ptr<CSystemFont> m_Font;
	};
}

TEST_F(TextTexture, AnEmptyAutomaticBoxIsItsMarginsInTheSmallestTexture)
{
	STextPair textureSize;
	STextPair box;
	m_Device.GetCalls().Clear();
	CResourceRef<CTexture> texture = m_Font->RenderToTexture({}, textureSize, box, "", nullptr, 0, 0, STextPair{2, 3}, 0, false, 1, true);
	ASSERT_TRUE(texture);
	// Margins of 2 and 3 on both sides make 4 and 6, and the box is one more each way, 5 x 7. An 8
	// x 8 texture holds it.
	EXPECT_EQ(box.x, 5);
	EXPECT_EQ(box.y, 7);
	EXPECT_EQ(textureSize.x, 8);
	EXPECT_EQ(textureSize.y, 8);
	EXPECT_EQ(m_Device.GetCalls().Count("CreateTexture 8 8 1 1 21"), 1);
	EXPECT_EQ(m_Device.GetCalls().Count("Clear 0 1 0xFFFF99"), 1) << "cleared to transparent light yellow";
	EXPECT_EQ(m_Device.GetCalls().Count("DrawPrimitiveUP"), 0);
}

TEST_F(TextTexture, ReusesATextureOfTheSizeAndReplacesAnother)
{
	STextPair textureSize;
	STextPair box;
	CResourceRef<CTexture> fitting = MakeTexture(8, 8);
	CTexture* kept = fitting.Get();
	CResourceRef<CTexture> same = m_Font->RenderToTexture(fitting, textureSize, box, "", nullptr, 0, 0, STextPair{2, 3}, 0, false, 1, true);
	EXPECT_EQ(same.Get(), kept);
	CResourceRef<CTexture> other = MakeTexture(16, 16);
	// This second reference keeps the old texture alive, so the new one cannot get the same
	// address and pass for it.
	CResourceRef<CTexture> replaced = other;
	CResourceRef<CTexture> made = m_Font->RenderToTexture(std::move(other), textureSize, box, "", nullptr, 0, 0, STextPair{2, 3}, 0, false, 1, true);
	EXPECT_NE(made.Get(), replaced.Get());
	SSurfaceDesc desc;
	made->GetLevelDesc(0, desc);
	EXPECT_EQ(desc.width, 8u);
}

TEST_F(TextTexture, FramedCopiesSitOneWidthApartInAWidenedTexture)
{
	CResourceRef<CTexture> background = MakeTexture(64, 32);
	STextPair textureSize;
	STextPair box{64, 32};
	m_Font->RenderToTexture({}, textureSize, box, "Go", background.Get(), 100, 20, STextPair{4, 4}, 0, true, 3, true);
	EXPECT_EQ(box.x, 96);
	// Three copies of 100 need 300 texels, and the next power of two is 512.
	EXPECT_EQ(textureSize.x, 512);
	ASSERT_EQ(m_Device.m_GlyphCorners.size(), 6u) << "two letters three times";
	// Each copy has two letters, so entries 0, 2 and 4 are the first letter of each copy.
	EXPECT_FLOAT_EQ(m_Device.m_GlyphCorners[2].first - m_Device.m_GlyphCorners[0].first, 100.0f);
	EXPECT_FLOAT_EQ(m_Device.m_GlyphCorners[4].first - m_Device.m_GlyphCorners[2].first, 100.0f);
	// Nine cells of six vertices are a single frame, so the capture holds the last of the three
	// drawn.
	EXPECT_EQ(m_Device.m_Background.size(), 54u) << "nine cells of two triangles";
	EXPECT_EQ(m_Device.GetCalls().Count("DrawPrimitiveUP TRIANGLELIST 18 20"), 3) << "a frame behind each copy";
	// Positions are measured from the middle of the 512-wide texture, hence the 256, with a shift
	// of half a pixel.
	EXPECT_FLOAT_EQ(m_Device.m_Background[0].x, 200.0f - 256.0f - 0.5f) << "the last frame two widths to the right";
}

TEST_F(TextTexture, AMarginOfZeroLeavesTheCornerCellsEmpty)
{
	CResourceRef<CTexture> background = MakeTexture(64, 32);
	STextPair textureSize;
	STextPair box{64, 32};
	m_Font->RenderToTexture({}, textureSize, box, "Go", background.Get(), 100, 20, STextPair{0, 0}, 0, true, 1, true);
	ASSERT_EQ(m_Device.m_Background.size(), 54u);
	// Cells run row by row, so these four are the corners and 4 is the centre.
	for (int cell : {0, 2, 6, 8})
	{
		const auto* v = &m_Device.m_Background[static_cast<size_t>(cell) * 6];
		// Vertex 1 lies along x from vertex 0 and vertex 2 along y, so the product is zero when
		// either side has no length.
		const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y);
		EXPECT_FLOAT_EQ(area, 0.0f) << "corner cell " << cell;
	}
	const auto* centre = &m_Device.m_Background[4 * 6];
	EXPECT_FLOAT_EQ(centre[1].x - centre[0].x, 100.0f) << "the centre stretches over the whole box";
	EXPECT_FLOAT_EQ(centre[1].u - centre[0].u, 1.0f);
}
