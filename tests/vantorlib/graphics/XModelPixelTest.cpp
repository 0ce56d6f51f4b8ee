// The sample static ".x" models drawn: the watchpost through its mesh type with its two textures, and the signboard
// of an animated mesh type showing a placed model's own texture on its "text.tga" surface.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "GfxFolder.h"
#include "PixelFixture.h"
#include "TgaBytes.h"

#include "core/Matrix.h"
#include "graphics/AnimatedMeshEntity.h"
#include "graphics/AnimatedMeshType.h"
#include "graphics/AnimationStore.h"
#include "graphics/EffectManager.h"
#include "graphics/MeshType.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"

namespace
{
class XModelPixels : public CPixelFixture
{
protected:
	void SetUp() override
	{
		CPixelFixture::SetUp();
		if (IsSkipped())
			return;
		ASSERT_TRUE(m_Folder.IsStarted());
		m_Textures.SetDevice(&Device());
		Device().SetTransform(TRANSFORM_VIEW, MatrixLookAtLH({3.0f, 3.5f, -5.0f}, {0.0f, 1.3f, 0.0f}, {0.0f, 1.0f, 0.0f}));
		Device().SetTransform(TRANSFORM_PROJECTION, MatrixPerspectiveFovLH(0.8f, 1.0f, 0.5f, 50.0f));
		SLight sun;
		sun.diffuse = {0.9f, 0.9f, 0.85f, 1.0f};
		sun.ambient = {0.3f, 0.3f, 0.35f, 1.0f};
		sun.direction[0] = -0.5f;
		sun.direction[1] = -0.7f;
		sun.direction[2] = 0.5f;
		Device().SetLight(0, sun);
		Device().LightEnable(0, true);
		Device().SetRenderState(RS_LIGHTING, 1);
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6A8A5A, 1.0f, 0);
	}

	// The watchpost in white light, read back; its textures are read for this drawing and let go after it.
	CPixelImage DrawWatchpost()
	{
		CMeshType post(&m_Effects);
		post.SetXFile("gfx/models/watchpost.x");
		post.Load(&Device(), m_Textures);
		SMaterial white;
		white.diffuse = white.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
		Device().SetMaterial(white);
		SMatrix world;
		post.Render(nullptr, &Device(), &world, 0.0f, 0);
		post.Unload(nullptr);
		return ReadBack();
	}

	CGfxFolder m_Folder;
	CTextureManager m_Textures;
	CEffectManager m_Effects;
	CAnimationStore m_Store;
};
}

TEST_F(XModelPixels, TheWatchpostWithItsStoneAndRoof)
{
	EXPECT_TRUE(MatchesReference(DrawWatchpost(), TEST_DATA_DIR "/xmodel_watchpost.png"));
}

// A model's pictures of any size cover it as pictures of powers of two do: 1000 texels of a smooth pattern stretch over
// the same faces as 1024 texels of it, with no seam of black.
TEST_F(XModelPixels, AModelsTextureOfAnySizeCoversItAsAPowerOfTwoDoes)
{
	const auto draw = [this](int side) {
		const auto texel = [side](int x, int y) {
			const double u = (x + 0.5) / side * 2.0 * std::numbers::pi;
			const double v = (y + 0.5) / side * 2.0 * std::numbers::pi;
			const auto channel = [](double wave) { return static_cast<uint32_t>(std::lround(128.0 + 100.0 * wave)); };
			return 0xFF000000u | channel(std::sin(u)) << 16 | channel(std::cos(v)) << 8 | channel(std::sin(u + v));
		};
		for (const char* file : {"gfx/models/watchpost_stone.tga", "gfx/models/watchpost_roof.tga"})
			m_Folder.Write(file, MakeTgaBytes(side, side, texel));
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6A8A5A, 1.0f, 0);
		return DrawWatchpost();
	};
	const CPixelImage powerOfTwo = draw(1024);
	EXPECT_EQ(draw(1000).CountDifferences(powerOfTwo, 3), 0);
}

TEST_F(XModelPixels, TheSignboardShowsItsEntitysTexture)
{
	CAnimatedMeshType board(&m_Effects, &m_Store);
	board.SetXFile("gfx/models/signboard.x");
	board.Load(&Device(), m_Textures);
	std::unique_ptr<CAnimatedMeshEntity> entity(static_cast<CAnimatedMeshEntity*>(board.CreateInstance()));
	ASSERT_TRUE(entity->SetName("gfx/models/watchpost_stone.tga"));
	entity->Render(nullptr, &Device(), &entity->GetWorldMatrix(), 0.0f, 0);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/xmodel_signboard.png"));
	entity.reset();
	board.Unload(nullptr);
}
