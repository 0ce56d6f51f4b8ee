// The sample models drawn through the batches: the tower at both levels of detail and the soldier posed by its
// walk animation at a fixed clock.

#include <gtest/gtest.h>

#include <memory>

#include "GfxFolder.h"
#include "GraphicsPixelFixture.h"

#include "core/Matrix.h"
#include "graphics/AnimationList.h"
#include "graphics/AnimationManager.h"
#include "graphics/BatchedMeshEntity.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/EntityBatches.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "graphics/ZelMeshType.h"

namespace
{
// Holds the types and entities a test makes, and points the shared animation manager and batches
// at this test for as long as it runs.
class ZelMeshPixels : public CGraphicsPixelFixture
{
protected:
	void SetUp() override
	{
		CGraphicsPixelFixture::SetUp();
		// The return in the base SetUp leaves that function alone, so a skipped test must stop
		// here too, before it touches the device.
		if (IsSkipped())
			return;
		ResetEntityBatches();
		SetAnimationManager(&m_Animations);
		CAnimationList::LoadFolder(m_Animations, "gfx/models/animations");
		m_Context.device = &Device();
		m_Context.effects = &m_Graphics->GetEffectManager();
		m_Context.textures = &m_Graphics->GetTextureManager();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6080A0, 1.0f, 0);
	}

	void TearDown() override
	{
		// Entities go before the types they were created from. The animation manager is a member
		// of this fixture, so the global pointer to it is cleared before it dies.
		m_Entities.clear();
		m_Types.clear();
		SetAnimationManager(nullptr);
		ResetEntityBatches();
		CGraphicsPixelFixture::TearDown();
	}

	// The animation is added before Load. The returned reference stays good while more types are
	// added, because the vector moves pointers and not the types.
	CZelMeshType& Type(const char* file, const char* animationId = nullptr, const char* animation = nullptr)
	{
		auto type = std::make_unique<CZelMeshType>();
		type->SetFile(file);
		if (animationId != nullptr)
			type->AddAnimation(animationId, animation);
		type->Load(m_Context);
		return *m_Types.emplace_back(std::move(type));
	}

	// CreateInstance gives a bare pointer, which m_Entities takes over. The position goes into the
	// matrix's fourth row, with y left as it is.
	CBatchedMeshEntity& Place(CZelMeshType& type, float x, float z)
	{
		auto* entity = static_cast<CBatchedMeshEntity*>(type.CreateInstance());
		entity->Show();
		SMatrix world;
		world.m[3][0] = x;
		world.m[3][2] = z;
		entity->SetWorldMatrix(world);
		m_Entities.emplace_back(entity);
		return *entity;
	}

	// Looks from (0, 3, -distance) at (0, 2, 0) and draws row 0.
	void DrawFrom(float distance)
	{
		// The side of the square picture is packed twice, into the low and the high half.
		CViewport* viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {0.0f, 3.0f, -distance}, {0.0f, 2.0f, 0.0f},
			{0.0f, 1.0f, 0.0f}, false, 0.8f, 1.0f, 0.5f, 400.0f, true);
		// Cleared first, so the row holds just the entities queued below; the viewport must live
		// until they are drawn.
		ClearBatchRow(0);
		for (auto& entity : m_Entities)
			entity->QueueForBatch();
		m_Graphics->RenderBatches(*viewport);
		m_Graphics->DeleteViewport(viewport);
	}

	CAnimationManager m_Animations;
	SAssetMeshContext m_Context;
	std::vector<std::unique_ptr<CZelMeshType>> m_Types;
	std::vector<std::unique_ptr<CBatchedMeshEntity>> m_Entities;
};
}

TEST_F(ZelMeshPixels, TowerNearShowsItsDetailedLevel)
{
	Place(Type("gfx/models/tower.asset"), 0.0f, 0.0f);
	DrawFrom(12.0f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/zelmesh_tower_near.png"));
}

TEST_F(ZelMeshPixels, TowerFarShowsItsPlainLevel)
{
	Place(Type("gfx/models/tower.asset"), 0.0f, 0.0f);
	// Four times the distance of the near test, with the same model and place.
	DrawFrom(48.0f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/zelmesh_tower_far.png"));
}

TEST_F(ZelMeshPixels, SoldierPosedByItsWalk)
{
	CZelMeshType& soldier = Type("gfx/models/soldier.asset", "walk", "soldier_walk");
	// Without a skeleton the walk would have nothing to pose.
	ASSERT_NE(soldier.GetSkeleton(), nullptr);
	CBatchedMeshEntity& entity = Place(soldier, 0.0f, 0.0f);
	ASSERT_TRUE(entity.SetAnimation("walk"));
	// A fixed step after the animation is set, so the pose is the same on each run.
	m_Animations.Advance(0.25);
	DrawFrom(6.0f);
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/zelmesh_soldier_walk.png"));
}
