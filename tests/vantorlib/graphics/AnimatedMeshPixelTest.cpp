// The sample skinned figure drawn by vertex blending, at rest and a quarter second into its wave, and the same
// pose blended on the processor.

#include <gtest/gtest.h>

#include <memory>

#include "GfxFolder.h"
#include "PixelFixture.h"

#include "core/Matrix.h"
#include "graphics/AnimatedMeshEntity.h"
#include "graphics/AnimatedMeshType.h"
#include "graphics/AnimationStore.h"
#include "graphics/EffectManager.h"
#include "graphics/MeshFrame.h"
#include "graphics/MeshHierarchyAllocator.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"

namespace
{
class HeraldPixels : public CPixelFixture
{
protected:
	void SetUp() override
	{
		CPixelFixture::SetUp();
		if (IsSkipped())
			return;
		ASSERT_TRUE(m_Folder.IsStarted());
		m_Textures.SetDevice(&Device());
		m_Type = std::make_unique<CAnimatedMeshType>(&m_Effects, &m_Store);
		m_Type->SetXFile("gfx/models/herald.x");
		m_Type->Load(&Device(), m_Textures);
		ASSERT_NE(m_Type->GetRootFrame(), nullptr);
		m_Entity.reset(static_cast<CAnimatedMeshEntity*>(m_Type->CreateInstance()));
		LightTheScene();
	}

	void TearDown() override
	{
		m_Entity.reset();
		m_Type.reset();
		CPixelFixture::TearDown();
	}

	// Looks at the figure from its front right and above, lit from the upper left front.
	void LightTheScene()
	{
		Device().SetTransform(TRANSFORM_VIEW, MatrixLookAtLH({2.2f, 2.4f, -4.0f}, {0.0f, 1.2f, 0.0f}, {0.0f, 1.0f, 0.0f}));
		Device().SetTransform(TRANSFORM_PROJECTION, MatrixPerspectiveFovLH(0.8f, 1.0f, 0.5f, 50.0f));
		SLight sun;
		sun.diffuse = {0.9f, 0.9f, 0.85f, 1.0f};
		sun.ambient = {0.35f, 0.35f, 0.4f, 1.0f};
		sun.direction[0] = 0.4f;
		sun.direction[1] = -0.6f;
		sun.direction[2] = 0.7f;
		Device().SetLight(0, sun);
		Device().LightEnable(0, true);
		Device().SetRenderState(RS_LIGHTING, 1);
		Device().SetRenderState(RS_AMBIENT, 0xFF404040);
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF507090, 1.0f, 0);
	}

	void DrawAt(float seconds)
	{
		m_Entity->SetTime(0.0f);
		m_Entity->SetTime(seconds);
		m_Entity->Render(nullptr, &Device(), &m_Entity->GetWorldMatrix(), 0.0f, 0);
	}

	CGfxFolder m_Folder;
	CTextureManager m_Textures;
	CEffectManager m_Effects;
	CAnimationStore m_Store;
	std::unique_ptr<CAnimatedMeshType> m_Type;
	std::unique_ptr<CAnimatedMeshEntity> m_Entity;
};
}

TEST_F(HeraldPixels, AtRest)
{
	DrawAt(0.0f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/herald_rest.png"));
}

TEST_F(HeraldPixels, AQuarterSecondIntoItsWave)
{
	DrawAt(0.25f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/herald_wave.png"));
}

// Blending on the processor, as a device with too few blend matrices has it done, draws the same pose.
TEST_F(HeraldPixels, TheProcessorBlendsTheSamePose)
{
	CMeshContainer& figure = *m_Type->GetRootFrame()->meshContainer;
	GenerateSkinnedMesh(figure, 1);
	ASSERT_NE(figure.mesh->GetOptions() & CXMesh::MESH_SOFTWAREPROCESSING, 0u);
	DrawAt(0.25f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/herald_wave.png"));
}
