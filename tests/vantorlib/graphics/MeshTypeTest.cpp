// The static ".x" mesh type: scaling, texture lists, effects, reloading, height and ray queries and texture counts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "XModelFixture.h"

#include "graphics/Camera.h"
#include "graphics/Color.h"
#include "graphics/EffectManager.h"
#include "graphics/MeshPart.h"
#include "graphics/MeshType.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/Scene.h"
#include "graphics/ShaderEffect.h"
#include "graphics/StaticMeshLayer.h"
#include "graphics/Viewport.h"
#include "graphics/XMesh.h"

namespace
{
class MeshTypes : public CXModelFixture
{
protected:
	void SetUp() override
	{
		CXModelFixture::SetUp();
		m_Folder.Write("gfx/models/quad.x", QUAD_X);
		m_Type = std::make_unique<CMeshType>(&m_Graphics->GetEffectManager());
		m_Type->SetXFile("gfx/models/quad.x");
	}

	void TearDown() override
	{
		m_Type.reset();
		CXModelFixture::TearDown();
	}

	CTextureManager& Textures() { return m_Graphics->GetTextureManager(); }

	// Shadows on, the type 10 times its size casting one, and a view from 100 above the origin, straight down: the
	// ground is seen within about 42 of it.
	CViewport* ShadowedView()
	{
		m_Type->SetScale(10.0f);
		m_Type->SetCastsShadow(true);
		m_Type->Load(m_Graphics.get());
		m_Graphics->GetSettings().SetShadows(true);
		m_Graphics->CreateShadowMap();
		EXPECT_TRUE(m_Graphics->HasModelShadows());
		return m_Graphics->CreateViewport(0, 256u | 256u << 16, {0.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, 0.8f,
			1.0f, 1.0f, 1000.0f, false);
	}

	// A shown model of the type at x on the ground.
	CRenderObject* Place(CScene& scene, float x)
	{
		CRenderObject* model = m_Graphics->CreateObjectFromType(*m_Type, scene);
		SMatrix world;
		world.m[3][0] = x;
		model->SetWorldMatrix(world);
		model->Show();
		return model;
	}

	std::unique_ptr<CMeshType> m_Type;
};
}

TEST_F(MeshTypes, ScaleDoublesThePositionsOnceAndTheBoundsEncloseThem)
{
	m_Type->SetScale(2.0f);
	m_Type->Load(m_Graphics.get());
	ASSERT_NE(m_Type->GetMesh(), nullptr);
	EXPECT_FLOAT_EQ(m_Type->GetMesh()->GetPosition(1).y, 6.0f);
	EXPECT_FLOAT_EQ(m_Type->GetMesh()->GetPosition(2).z, 4.0f);
	EXPECT_FLOAT_EQ(m_Type->GetBoundingBoxMax().x, 4.0f);
	EXPECT_FLOAT_EQ(m_Type->GetBoundingBoxMax().y, 6.0f);
	EXPECT_FLOAT_EQ(m_Type->GetBoundingBoxMin().x, 0.0f);
	const SVector4& c = m_Type->GetBoundingSphereCentre();
	for (uint32_t v = 0; v < 4; ++v)
	{
		const SVector3 p = m_Type->GetMesh()->GetPosition(v);
		const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
		EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), m_Type->GetBoundingSphereRadius() + 1e-4f);
	}
}

TEST_F(MeshTypes, ThreeTextureFilesReplaceSlotsZeroToTwo)
{
	for (const char* file : {"gfx/one.tga", "gfx/two.tga", "gfx/three.tga"})
		m_Type->AddTextureFile(file);
	m_Type->Load(m_Graphics.get());
	ASSERT_EQ(m_Type->GetParts()->size(), 2u);
	for (const CMeshPart* part : *m_Type->GetParts())
	{
		EXPECT_EQ(part->GetTextureSlot(0), Textures().FindTextureIndex("gfx/one.tga"));
		EXPECT_EQ(part->GetTextureSlot(1), Textures().FindTextureIndex("gfx/two.tga"));
		EXPECT_EQ(part->GetTextureSlot(2), Textures().FindTextureIndex("gfx/three.tga"));
		EXPECT_EQ(part->GetTextureSlot(3), -1);
	}
	EXPECT_EQ(m_Type->GetTextureIndices().size(), 3u);
	// The parts' own textures were given up for the list's.
	EXPECT_EQ(Textures().FindTextureIndex("gfx/models/a.tga"), -1);
}

TEST_F(MeshTypes, AnEffectFileWithoutEffectIsKeptUnderItsNameWithSlashes)
{
	m_Folder.Write("gfx/FX/quad.fx", TEXTURED_FX);
	m_Type->SetEffectFile("gfx\\FX\\quad.fx");
	m_Type->Load(m_Graphics.get());
	EXPECT_EQ(m_Type->GetEffectKey(), "gfx/FX/quad.fx");
	EXPECT_EQ(m_Type->GetParts()->size(), 2u);
}

TEST_F(MeshTypes, AnEffectGivesThePartsTheirTexturesAndNormalMaps)
{
	m_Folder.Write("gfx/FX/quad.fx", TEXTURED_FX);
	m_Type->SetEffectFile("gfx/FX/quad.fx");
	m_Type->Load(m_Graphics.get());
	const CMeshPart& part = *m_Type->GetParts()->at(0);
	ASSERT_NE(part.GetEffect(), nullptr);
	EXPECT_EQ(part.GetTextureSlot(0), Textures().FindTextureIndex("gfx/models/a.tga"));
	EXPECT_NE(Textures().FindTextureIndex("gfx/models/a.tga"), -1);
	EXPECT_EQ(CMeshPart::NormalMapName("unit_color.dds"), "unit_normal.dds");
}

TEST_F(MeshTypes, ASecondLoadGivesThePartsItsOwnIndices)
{
	m_Type->AddTextureFile("gfx/one.tga");
	m_Type->Load(m_Graphics.get());
	const int first = m_Type->GetTextureIndices()[0];
	m_Type->Unload(m_Graphics.get());
	EXPECT_EQ(Textures().FindTextureIndex("gfx/one.tga"), -1);
	m_Type->Load(m_Graphics.get());
	const int second = m_Type->GetTextureIndices()[0];
	// Freed slots are handed out again only after the others.
	EXPECT_NE(second, first);
	EXPECT_EQ(Textures().FindTextureIndex("gfx/one.tga"), second);
	for (const CMeshPart* part : *m_Type->GetParts())
		EXPECT_EQ(part->GetTextureSlot(0), second);
}

TEST_F(MeshTypes, TheHeightIsTheLaterOfTwoEquallyNearVertices)
{
	m_Type->Load(m_Graphics.get());
	EXPECT_FLOAT_EQ(m_Type->GetHeightAt(1.0f, 0.0f), 3.0f);
	EXPECT_FLOAT_EQ(m_Type->GetHeightAt(0.1f, 1.9f), 1.0f);
}

TEST_F(MeshTypes, ARayThatMissesGivesMinusOne)
{
	m_Type->Load(m_Graphics.get());
	EXPECT_FLOAT_EQ(m_Type->IntersectRay({10.0f, 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f}, false), -1.0f);
	EXPECT_GT(m_Type->IntersectRay({1.5f, 10.0f, 0.2f}, {0.0f, -1.0f, 0.0f}, false), 0.0f);
}

TEST_F(MeshTypes, TextureCountsReturnToTheirStartAfterUnloading)
{
	const int start = Textures().GetTextureCount();
	for (const char* file : {"gfx/one.tga", "gfx/two.tga"})
		m_Type->AddTextureFile(file);
	for (int round = 0; round < 2; ++round)
	{
		m_Type->Load(m_Graphics.get());
		EXPECT_GT(Textures().GetTextureCount(), start);
		m_Type->Unload(m_Graphics.get());
		EXPECT_EQ(Textures().GetTextureCount(), start) << round;
	}
}

TEST_F(MeshTypes, AFileThatCannotBeReadLeavesTheTypeEmpty)
{
	m_Type->SetXFile("gfx/models/missing.x");
	m_Type->Load(m_Graphics.get());
	EXPECT_EQ(m_Type->GetMesh(), nullptr);
	EXPECT_TRUE(m_Type->GetParts()->empty());
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "Error opeing file: gfx/models/missing.x [").size(), 1u);
	EXPECT_FLOAT_EQ(m_Type->GetHeightAt(0.0f, 0.0f), -1.0f);
}

TEST_F(MeshTypes, TheSampleWatchpostLoadsFromItsGfxBlock)
{
	m_Graphics->Read(*ReaderOf("objectTypes = { meshType = { name = \"post\" xFile = \"gfx/models/watchpost.x\" scale = 2.0 } }"));
	auto* post = dynamic_cast<CMeshType*>(m_Graphics->GetObjectType("post"));
	ASSERT_NE(post, nullptr);
	post->Load(m_Graphics.get());
	ASSERT_EQ(post->GetParts()->size(), 2u);
	EXPECT_FLOAT_EQ(post->GetBoundingBoxMax().y, 6.0f);
	EXPECT_NE(Textures().FindTextureIndex("gfx/models/watchpost_roof.tga"), -1);
}

TEST_F(MeshTypes, RenderDrawsEveryPartOnlyInView)
{
	m_Type->Load(m_Graphics.get());
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	device.SetTransform(TRANSFORM_VIEW, MatrixLookAtLH({1.0f, 5.0f, -8.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}));
	device.SetTransform(TRANSFORM_PROJECTION, MatrixPerspectiveFovLH(0.8f, 1.0f, 0.5f, 100.0f));
	device.GetCalls().Clear();
	SMatrix world;
	m_Type->Render(m_Graphics.get(), &device, &world, 0.0f, 0);
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive "), 2);
	EXPECT_EQ(device.GetTexture(0), Textures().GetTextureByName("gfx/models/b.tga"));
	world.m[3][0] = 500.0f;
	device.GetCalls().Clear();
	m_Type->Render(m_Graphics.get(), &device, &world, 0.0f, 0);
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive "), 0);
	CViewport viewport(256, 256);
	viewport.GetCamera().SetEye({1.0f, 5.0f, -8.0f});
	viewport.GetCamera().SetLookAt({1.0f, 0.0f, 1.0f});
	viewport.GetCamera().UpdateViewProjection();
	EXPECT_TRUE(m_Type->IsVisible(SMatrix(), &viewport));
	EXPECT_FALSE(m_Type->IsVisible(world, &viewport));
}

TEST_F(MeshTypes, APartDrawsThroughItsEffectWithTheContextsMatrices)
{
	m_Folder.Write("gfx/FX/quad.fx", TEXTURED_FX);
	m_Type->SetEffectFile("gfx/FX/quad.fx");
	m_Type->Load(m_Graphics.get());
	CMeshPart& part = *m_Type->GetParts()->at(1);
	ASSERT_NE(part.GetDefaultTechnique(), 0);
	SRenderContext context;
	context.world.m[3][0] = 2.0f;
	context.projection.m[0][0] = 3.0f;
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	device.GetCalls().Clear();
	part.GetEffect()->SetTechnique(part.GetDefaultTechnique());
	CMeshPart::RenderWithEffect(*m_Graphics, context, part, CColor(), false);
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive "), 1);
	float wvp[16] = {};
	part.GetEffect()->GetFloatArray(part.GetEffect()->GetParameterByName(0, "WorldViewProjectionMatrix"), wvp, 16);
	EXPECT_FLOAT_EQ(wvp[0], 3.0f);
	EXPECT_FLOAT_EQ(wvp[12], 6.0f);
}

// The graphics object's part table holds the parts of the loaded types only: unloading a phase takes them out before
// the type deletes them, and loading again puts the new ones in.
TEST_F(MeshTypes, UnloadingTakesTheTypesPartsOutOfTheTable)
{
	m_Graphics->Read(*ReaderOf("objectTypes = { meshType = { name = \"fort\" xFile = \"gfx/models/quad.x\" loadType = \"INGAME\" } }"));
	const CObjectType* fort = m_Graphics->GetObjectType("fort");
	ASSERT_NE(fort, nullptr);
	m_Graphics->LoadTypes(CGfxType::LOAD_INGAME);
	ASSERT_FALSE(fort->GetParts()->empty());
	EXPECT_EQ(m_Graphics->GetMeshParts(), *fort->GetParts());
	m_Graphics->UnloadTypes(CGfxType::LOAD_INGAME);
	EXPECT_TRUE(m_Graphics->GetMeshParts().empty());
	m_Graphics->LoadTypes(CGfxType::LOAD_INGAME);
	EXPECT_EQ(m_Graphics->GetMeshParts(), *fort->GetParts());
}

// "shadow_effect = yes" asks the type for the map's shadow; the shadow is drawn only inside the scene pass's shadow
// pass, which runs only while the settings ask for shadows: a shadow asked for outside it draws nothing.
TEST_F(MeshTypes, TheShadowKeyAsksForAShadowDrawnOnlyInTheShadowPass)
{
	EXPECT_FALSE(m_Type->CastsShadow());
	m_Type->Read(*ReaderOf("shadow_effect = yes\n"));
	EXPECT_TRUE(m_Type->CastsShadow());
	m_Type->Read(*ReaderOf("shadow_effect = no\n"));
	EXPECT_FALSE(m_Type->CastsShadow());
	m_Type->SetCastsShadow(true);
	m_Type->Load(m_Graphics.get());
	EXPECT_FALSE(m_Graphics->HasModelShadows());
	auto& device = *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice());
	device.GetCalls().Clear();
	m_Graphics->DrawModelShadow(*m_Type, SMatrix());
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive"), 0);
	// Outside the pass the geometry draws every subset of the mesh.
	m_Type->DrawShadowGeometry(&device);
	EXPECT_EQ(device.GetCalls().Count("DrawIndexedPrimitive"), static_cast<int>(m_Type->GetMesh()->GetAttributeTable().size()));
}

// With shadows on, a model casts its shadow only where its box, widened by the shadow's reach along the light down to
// its foot, meets the view: the one in view and the one beyond the edge the light casts its shadow across do, the
// far one and the one beyond the other edge do not; and likewise for the models the caller left out of view.
TEST_F(MeshTypes, AShadowIsDrawnOnlyWhereItFallsIntoTheView)
{
	// The scene's light falls towards -x and +z, so a model 30 high (20 across) casts its shadow 30 towards -x and 15
	// towards +z.
	CViewport* viewport = ShadowedView();
	CScene scene;
	const struct
	{
		float x;
		bool shadowSeen;
		const char* where;
	} cases[] = {{-10.0f, true, "in view"}, {50.0f, true, "beyond the edge its shadow falls across"}, {500.0f, false, "far away"},
		{-80.0f, false, "beyond the edge its shadow falls away from"}};
	auto& device = *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice());
	const int subsets = static_cast<int>(m_Type->GetMesh()->GetAttributeTable().size());
	const auto shadowDraws = [&](const std::vector<CRenderObject*>& outOfView) {
		// The main pass draws alike with and without shadows: the still view's layer of merged models is switched off.
		m_Graphics->RenderViewportScene(*viewport, scene, outOfView);
		if (CStaticMeshLayer* layer = m_Graphics->GetStaticMeshLayer())
			layer->SetEnabled(false);
		device.GetCalls().Clear();
		m_Graphics->RenderViewportScene(*viewport, scene, outOfView);
		const int withShadows = device.GetCalls().Count("DrawIndexedPrimitive");
		m_Graphics->GetSettings().SetShadows(false);
		device.GetCalls().Clear();
		m_Graphics->RenderViewportScene(*viewport, scene, outOfView);
		m_Graphics->GetSettings().SetShadows(true);
		return withShadows - device.GetCalls().Count("DrawIndexedPrimitive");
	};
	for (const auto& c : cases)
	{
		CRenderObject* model = Place(scene, c.x);
		EXPECT_EQ(shadowDraws({}), c.shadowSeen ? subsets : 0) << "a model " << c.where;
		model->SetVisible(false);
		EXPECT_EQ(shadowDraws({model}), c.shadowSeen ? subsets : 0) << "a model left out of view " << c.where;
		m_Graphics->DeleteObject(model, &scene);
	}
	m_Graphics->DeleteViewport(viewport);
}

// The shadows of a pass are drawn in one go: the shadow effect's program and states are set once for all of them, so
// the program and state changes that shadows add to a frame are as many for five models as for one.
TEST_F(MeshTypes, TheShadowsOfAPassShareOneProgramAndStateChange)
{
	CViewport* viewport = ShadowedView();
	CScene scene;
	auto& device = *static_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice());
	const int subsets = static_cast<int>(m_Type->GetMesh()->GetAttributeTable().size());
	const auto frameCalls = [&](const char* name) {
		device.GetCalls().Clear();
		m_Graphics->RenderViewportScene(*viewport, scene, {});
		return device.GetCalls().Count(name);
	};
	// The program and state changes of a frame with shadows beyond those of the same frame without.
	const auto shadowChanges = [&] {
		m_Graphics->RenderViewportScene(*viewport, scene, {});
		if (CStaticMeshLayer* layer = m_Graphics->GetStaticMeshLayer())
			layer->SetEnabled(false);
		const int shadowDraws = frameCalls("DrawIndexedPrimitive");
		const int withShadows = frameCalls("SetShaderProgram") + frameCalls("SetRenderState");
		m_Graphics->GetSettings().SetShadows(false);
		const int draws = frameCalls("DrawIndexedPrimitive");
		const int without = frameCalls("SetShaderProgram") + frameCalls("SetRenderState");
		m_Graphics->GetSettings().SetShadows(true);
		EXPECT_EQ(shadowDraws - draws, static_cast<int>(scene.GetObjects().size()) * subsets);
		return withShadows - without;
	};
	Place(scene, -10.0f);
	const int one = shadowChanges();
	for (const float x : {-5.0f, 0.0f, 5.0f, 10.0f})
		Place(scene, x);
	EXPECT_EQ(shadowChanges(), one);
	m_Graphics->DeleteViewport(viewport);
}
