// Multisampled drawing: a device made with samples smooths the slanted edges of what it draws.

#include "GraphicsPixelFixture.h"

#include "graphics/GraphicsProbe.h"

namespace
{
	struct SSampleVertex
	{
		float x, y, z, rhw;
		uint32_t color;
	};

	class MultisamplePixels : public CGraphicsPixelFixture
	{
	protected:
		// The graphics object takes the setting's sample count where the hardware lists it.
		void MakeWithSamples(int samples)
		{
			for (int count = 2; count <= 16; ++count)
				GetMultisampleInfo(count).supported = count == samples;
			m_Settings.SetMultisampling(samples);
			CGraphicsPixelFixture::SetUp();
		}

		void SetUp() override {}

		void TearDown() override
		{
			for (int count = 2; count <= 16; ++count)
				GetMultisampleInfo(count).supported = false;
			CGraphicsPixelFixture::TearDown();
		}

		// How many pixels of a white triangle with a slanted edge on black are neither black nor white.
		int BlendedEdgePixels()
		{
			const SSampleVertex triangle[] = {{20, 20, 0.5f, 1, 0xFFFFFFFF}, {230, 60, 0.5f, 1, 0xFFFFFFFF}, {40, 236, 0.5f, 1, 0xFFFFFFFF}};
			Device().BeginScene();
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
			Device().SetTexture(0, nullptr);
			Device().SetRenderState(RS_ZENABLE, 0);
			Device().SetFVF(FVF_XYZRHW | FVF_DIFFUSE);
			Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, triangle, sizeof(SSampleVertex));
			Device().EndScene();
			const CPixelImage picture = ReadBack();
			int blended = 0;
			for (int y = 0; y < SIZE; ++y)
				for (int x = 0; x < SIZE; ++x)
				{
					const uint32_t red = (picture.GetPixel(x, y) >> 16) & 0xFF;
					blended += red > 0 && red < 255 ? 1 : 0;
				}
			return blended;
		}
	};
}

TEST_F(MultisamplePixels, SamplesSmoothTheEdges)
{
	MakeWithSamples(4);
	if (IsSkipped())
		return;
	ASSERT_EQ(Device().GetPresentParameters().multiSampleType, 4u);
	EXPECT_GT(BlendedEdgePixels(), 200);
}

TEST_F(MultisamplePixels, WithoutSamplesEdgesStayHard)
{
	MakeWithSamples(0);
	if (IsSkipped())
		return;
	EXPECT_EQ(BlendedEdgePixels(), 0);
}
