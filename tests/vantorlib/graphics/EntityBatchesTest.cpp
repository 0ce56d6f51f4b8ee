// Batched mesh entities: levels by distance, skipped entities, effect switches, depth writes and picking.

#include <gtest/gtest.h>

#include <memory>

#include "GfxFolder.h"
#include "GraphicsFixture.h"
#include "graphics/AssetFile.h"
#include "graphics/AssetNode.h"
#include "graphics/BatchedMeshEntity.h"
#include "graphics/CallLog.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/EntityBatches.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "graphics/ZelMeshType.h"

namespace
{
// A mesh of that many vertices in a fan, with the plain material.
std::string FanMesh(int vertices, const char* lod)
{
	std::string text = std::string("[[") + lod + "]\nlod i 1 " + lod + "\n[[[mesh]\np f " + std::to_string(vertices * 3);
	// The y value alternates between 0 and 1, which keeps neighbouring triangles from collapsing
	// into a line: three vertices give (0,0), (1,1) and (2,0).
	for (int v = 0; v < vertices; ++v)
		text += " " + std::to_string(v) + " " + std::to_string(v % 2) + " 0";
	// A fan of n vertices has n - 2 triangles: 5 vertices give 9 indices, 0 1 2, 0 2 3 and 0 3 4.
	text += "\ntri i " + std::to_string((vertices - 2) * 3);
	for (int v = 1; v + 1 < vertices; ++v)
		text += " 0 " + std::to_string(v) + " " + std::to_string(v + 1);
	return text + "\n[[[[material]\nshader s 1 \"Plain\"\n[[[[aabb]\nmin f 3 -1 -1 -1\nmax f 3 1 1 1\n";
}

// Places entities of one mesh type, queues and draws them, and reads the result from the device's
// call log. The batches are reached through free functions and outlast a fixture, so they are
// reset before and after each test.
class EntityBatches : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		// Has to come before the context is filled, since Device() and both managers are reached
		// through m_Graphics.
		MakeGraphics();
		ResetEntityBatches();
		m_Context.device = &Device();
		m_Context.effects = &m_Graphics->GetEffectManager();
		m_Context.textures = &m_Graphics->GetTextureManager();
		// The eye is at the origin looking along +z, so the squared distance of a placed entity is
		// z * z.
		m_Viewport = m_Graphics->CreateViewport(0, 0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f, 1.0f, 0.5f,
			400.0f, true);
	}
	void TearDown() override
	{
		m_Entities.clear();
		ResetEntityBatches();
		CGraphicsFixture::TearDown();
	}

	CRecordingRenderDevice& Device() { return *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }
	CCallLog& Calls() { return Device().GetCalls(); }

	// Levels of 3, 4 and 5 vertices at squared distances 100 and 400: the third level is the extra last one.
	CZelMeshType& ThreeLevels()
	{
		const std::string text = "ZEL\n[object]\n" + FanMesh(3, "0") + FanMesh(4, "1") + FanMesh(5, "2");
		CAssetNode root;
		std::string error;
		// EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
		// a method with a result.
		EXPECT_TRUE(ParseAssetFile(text.data(), text.size(), root, error));
		std::vector<CAssetMeshPart> parts;
		std::vector<float> distances;
		BuildAssetMeshes(m_Context, parts, distances, root);
		// Each part's lod is used as an index unchecked, so this count has to cover the highest
		// lod in the text.
		std::vector<std::vector<CAssetMeshPart>> levels(3);
		for (CAssetMeshPart& part : parts)
			levels[part.lod].push_back(std::move(part));
		m_Type.SetGeometry(std::move(levels), {100.0f, 400.0f}, {}, {});
		return m_Type;
	}

	CBatchedMeshEntity& Place(CZelMeshType& type, float z)
	{
		auto* entity = static_cast<CBatchedMeshEntity*>(type.CreateInstance());
		entity->Show();
		SMatrix world;
		world.m[3][2] = z;
		entity->SetWorldMatrix(world);
		m_Entities.emplace_back(entity);
		return *entity;
	}

	// Queues every entity and draws the row seen from the origin; answers the vertex counts drawn.
	std::vector<int> Draw()
	{
		// Rendering leaves the row filled, so without this a second Draw would add to the entities
		// queued by the first.
		ClearBatchRow(0);
		for (auto& entity : m_Entities)
			entity->QueueForBatch();
		Calls().Clear();
		m_Graphics->RenderBatches(*m_Viewport);
		std::vector<int> drawn;
		// The vertex count is the third field from the end: the nested rfind calls step back over
		// three spaces and stoi stops at the next one, so a call ending in "5 0 3" gives 5.
		for (const std::string& call : Calls().GetCalls())
			if (call.rfind("DrawIndexedPrimitive", 0) == 0)
				drawn.push_back(std::stoi(call.substr(call.rfind(' ', call.rfind(' ', call.rfind(' ') - 1) - 1) + 1)));
		return drawn;
	}

	CGfxFolder m_Folder;
	CViewport* m_Viewport = nullptr;
	SAssetMeshContext m_Context;
	// Declared before m_Entities, so the type is destroyed after the entities made from it.
	CZelMeshType m_Type;
	std::vector<std::unique_ptr<CBatchedMeshEntity>> m_Entities;
};
}

TEST_F(EntityBatches, LevelsBySquaredDistanceWithTheExtraLastLevel)
{
	// At 5 the square, 25, is below both thresholds and only the extra level of 5 vertices is
	// drawn. At 10 it is exactly 100, which already adds the first level, and at 20 exactly 400,
	// which puts the second in its place.
	struct
	{
		float z;
		std::vector<int> vertices;
	} cases[] = {{5.0f, {5}}, {10.0f, {3, 5}}, {15.0f, {3, 5}}, {20.0f, {4, 5}}, {30.0f, {4, 5}}};
	CBatchedMeshEntity& entity = Place(ThreeLevels(), 0.0f);
	for (const auto& c : cases)
	{
		SMatrix world;
		world.m[3][2] = c.z;
		entity.SetWorldMatrix(world);
		EXPECT_EQ(Draw(), c.vertices) << c.z;
	}
}

TEST_F(EntityBatches, HiddenEntitiesStayQueuedButAreNotDrawn)
{
	CBatchedMeshEntity& entity = Place(ThreeLevels(), 5.0f);
	entity.Hide();
	EXPECT_TRUE(Draw().empty());
	EXPECT_EQ(GetBatchedCount(m_Type.GetBatchIndex()), 1u);
}

TEST_F(EntityBatches, OneEffectStartForARunOfParts)
{
	CZelMeshType& type = ThreeLevels();
	Place(type, 15.0f);
	Place(type, 30.0f);
	// Each entity draws two parts, 3 and 5 vertices at 15, and 4 and 5 at 30, yet the program is
	// set once for all four.
	EXPECT_EQ(Draw().size(), 4u);
	EXPECT_EQ(Calls().Count("SetShaderProgram set"), 1);
}

TEST_F(EntityBatches, TransparentEntitiesLeaveDepthWritesAsTheyWere)
{
	CBatchedMeshEntity& entity = Place(ThreeLevels(), 5.0f);
	entity.SetTransparent(true);
	for (uint32_t before : {1u, 0u})
	{
		Device().SetRenderState(RS_ZWRITEENABLE, before);
		Draw();
		EXPECT_EQ(Device().GetRenderState(RS_ZWRITEENABLE), before);
		// Draw clears the log after the test's own SetRenderState, so that call is not counted.
		// Writes are switched off once if they were on, and not at all if they were already off.
		EXPECT_EQ(Calls().Count("SetRenderState ZWRITEENABLE 0"), before == 1 ? 1 : 0);
	}
}

TEST_F(EntityBatches, CollisionTrianglesDecideThePickOverTheBox)
{
	CZelMeshType& boxed = ThreeLevels();
	CZelMeshType triangle;
	std::vector<std::vector<CAssetMeshPart>> levels(1);
	levels[0].emplace_back().boxMin[0] = -10.0f;
	levels[0][0].boxMin[1] = levels[0][0].boxMin[2] = -10.0f;
	levels[0][0].boxMax[0] = levels[0][0].boxMax[1] = levels[0][0].boxMax[2] = 10.0f;
	triangle.SetGeometry(std::move(levels), {}, {-1, -1, 0, 1, -1, 0, 0, 1, 0}, {0, 1, 2});
	CBatchedMeshEntity& withTriangle = Place(triangle, 10.0f);
	CBatchedMeshEntity& withBox = Place(boxed, 10.0f);
	const SMatrix view;
	const SVector3 ahead = {0.0f, 0.0f, 1.0f};
	// At z 10 this ray passes (0.6, 0.6). The triangle's right edge is at x 0.2 there, so it
	// misses the triangle but stays inside both types' boxes.
	const SVector3 aside = {0.06f, 0.06f, 1.0f};
	EXPECT_EQ(withTriangle.HitTest(0, 0, &view, ahead, false), 1.0f);
	EXPECT_EQ(withTriangle.HitTest(0, 0, &view, aside, false), -1.0f);
	EXPECT_EQ(withBox.HitTest(0, 0, &view, aside, false), 1.0f);
	EXPECT_EQ(withBox.HitTest(0, 0, &view, {0.0f, 1.0f, 0.0f}, false), -1.0f);
}
