// Vertex buffers made from point lists (their layouts, vertices and texture slots) and the panel entity built on
// them: its ray test, its tint and the white texture its instances share.

#include <cstring>
#include <memory>
#include <vector>

#include "GfxFolder.h"
#include "SceneFixture.h"

#include "graphics/ObjectType.h"
#include "graphics/PanelEntity.h"
#include "graphics/PrimitiveEntity.h"
#include "graphics/TexturedPrimitive.h"
#include "graphics/TriangleStrip.h"

namespace
{
	// Fixture for checking vertex data bit by bit: a buffer is read back as 32-bit words and
	// compared with words built from floats and colours, so both kinds of field fit in one
	// comparison.
	class PointLists : public CSceneFixture
	{
	protected:
		// The vertex buffer's 32-bit words.
		static std::vector<uint32_t> Words(const CPointListBuffer& record)
		{
			CVertexBuffer* buffer = record.GetVertexBuffer();
			const uint32_t length = buffer->GetDesc().length;
			std::vector<uint32_t> values(length / sizeof(uint32_t));
			const void* data = buffer->Lock(0, 0, 0);
			// Copied out before the unlock, since the pointer holds just while the buffer is
			// locked. The bits are taken as they are, without converting floats.
			std::memcpy(values.data(), data, length);
			buffer->Unlock();
			return values;
		}

		static SMatrix Identity()
		{
			SMatrix identity;
			SetIdentity(identity);
			return identity;
		}

		// In strip order: points 0, 1, 2 make the first triangle and 1, 2, 3 the second.
		const std::vector<SVector3> m_Square{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
		CGfxFolder m_Folder;
	};

	// The words of floats and colours as a vertex holds them.
	std::vector<uint32_t> VertexWords(const std::vector<float>& floats, int colourAt = -1, uint32_t colour = 0)
	{
		// A colour needs a placeholder among the floats, whose word is then replaced. With
		// colourAt at -1 the floats stay as they are. The comparison is by bits, so 0 and -0 would
		// differ.
		std::vector<uint32_t> words(floats.size());
		std::memcpy(words.data(), floats.data(), floats.size() * sizeof(float));
		if (colourAt >= 0)
			words[static_cast<size_t>(colourAt)] = colour;
		return words;
	}
}

TEST_F(PointLists, AStripTakesItsLayoutFromWhatIsGivenWithNormalsOfOnes)
{
	const std::vector<float> uv{0, 1, 0, 0, 1, 1, 1, 0};
	const std::vector<uint32_t> colours{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
	struct SCase
	{
		const std::vector<float>* uv;
		const std::vector<uint32_t>* colours;
		uint16_t stride;
		uint32_t fvf;
	};
	// Position and normal take 24 bytes, a colour 4 and a texture coordinate pair 8: 28, 36 and
	// 32. In the format, coordinates add 0x100 and colours 0x40.
	for (const SCase& test : {SCase{nullptr, &colours, 28, 0x52}, SCase{&uv, &colours, 36, 0x152}, SCase{&uv, nullptr, 32, 0x112}})
	{
		std::unique_ptr<CTriangleStrip> strip(m_Graphics->CreateTriangleStrip(m_Square, test.uv, Identity(), test.colours));
		ASSERT_NE(strip, nullptr);
		EXPECT_EQ(strip->GetStride(), test.stride);
		EXPECT_EQ(strip->GetFVF(), test.fvf);
		EXPECT_EQ(strip->GetVertexCount(), 4);
		EXPECT_EQ(strip->GetVertexBuffer()->GetDesc().format, test.fvf);
		const std::vector<uint32_t> values = Words(*strip);
		// Words per vertex, 7 for a stride of 28, used to step through the buffer.
		const size_t words = test.stride / sizeof(uint32_t);
		for (size_t vertex = 0; vertex < 4; ++vertex)
		{
			const uint32_t* v = &values[vertex * words];
			// No normals are passed in, so each vertex holds 1, 1, 1 after its position.
			EXPECT_EQ((std::vector<uint32_t>(v, v + 6)), VertexWords({m_Square[vertex].x, m_Square[vertex].y, m_Square[vertex].z, 1, 1, 1}));
			if (test.colours != nullptr)
				EXPECT_EQ(v[6], colours[vertex]);
			// The coordinates come last, so the final word of a vertex is the second value of its
			// pair, whether or not a colour stands before them.
			if (test.uv != nullptr)
				EXPECT_EQ(v[words - 1], VertexWords({uv[2 * vertex + 1]})[0]);
		}
	}
}

TEST_F(PointLists, APrimitiveTakesItsLayoutFromItsTextureNamesAndColour)
{
	// Registered under a name with an empty texture: the primitive just has to find a slot, so no
	// file is needed.
	m_Graphics->GetTextureManager().RegisterTexture("loaded.tga", CResourceRef<CBaseTexture>(), 4, 4);
	const int loaded = m_Graphics->GetTextureManager().FindTextureIndex("loaded.tga");
	ASSERT_GE(loaded, 0);
	const std::vector<SVector3> points{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
	const std::vector<SVector3> normals(3, SVector3{0, 0, -1});
	// Four values a point: the first pair is for one texture, the second for the other.
	const std::vector<std::vector<float>> uv{{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.9f, 1.0f, 1.1f, 1.2f}};
	struct SCase
	{
		const char* a;
		const char* b;
		uint32_t colour;
		uint16_t stride;
		std::vector<uint32_t> first;
		int slotA;
		int slotB;
	};
	// The names decide the layout, even when no such texture is loaded: "missing.tga" still gets
	// its coordinates and has slot -1. With the first name empty, the normal is (0, 1, 0) instead
	// of the one passed in and a colour word follows. Two names give 24 + 2 * 8 = 40 bytes.
	for (const SCase& test : {
			 SCase{"", "loaded.tga", 0xFFFF0000, 36, VertexWords({0, 0, 0, 0, 1, 0, 0, 0.1f, 0.2f}, 6, 0xFFFF0000), -1, loaded},
			 SCase{"", "loaded.tga", 0, 28, VertexWords({0, 0, 0, 0, 1, 0, 0}), -1, loaded},
			 SCase{"loaded.tga", "missing.tga", 0, 40, VertexWords({0, 0, 0, 0, 0, -1, 0.1f, 0.2f, 0.3f, 0.4f}), loaded, -1},
			 SCase{"missing.tga", "", 0, 32, VertexWords({0, 0, 0, 0, 0, -1, 0.1f, 0.2f}), -1, -1},
			 SCase{"", "", 0xFF00FF00, 28, VertexWords({0, 0, 0, 0, 1, 0, 0}, 6, 0xFF00FF00), -1, -1},
		 })
	{
		std::unique_ptr<CTexturedPrimitive> primitive(m_Graphics->CreatePrimitive(points, normals, Identity(), test.colour, test.a, test.b, uv));
		ASSERT_NE(primitive, nullptr);
		EXPECT_EQ(primitive->GetStride(), test.stride) << test.a << "|" << test.b;
		EXPECT_EQ(primitive->GetVertexCount(), 3);
		const std::vector<uint32_t> values = Words(*primitive);
		// The expected words cover the first vertex, so just that part of the buffer is compared.
		EXPECT_EQ(std::vector<uint32_t>(values.begin(), values.begin() + static_cast<long>(test.first.size())), test.first);
		EXPECT_EQ(primitive->GetTextureA(), test.slotA);
		EXPECT_EQ(primitive->GetTextureB(), test.slotB);
	}
}

TEST_F(PointLists, ABufferTheDeviceRefusesGivesNoRecord)
{
	// Applies to the next creation, the strip's. The primitive after it gets no record because it
	// has no points.
	Device().FailNext("CreateVertexBuffer", RESULT_OUT_OF_VIDEO_MEMORY);
	EXPECT_EQ(m_Graphics->CreateTriangleStrip(m_Square, nullptr, Identity(), nullptr), nullptr);
	EXPECT_EQ(m_Graphics->CreatePrimitive({}, {}, Identity(), 0, "", "", {}), nullptr);
}

TEST_F(PointLists, APanelIsHitOnEitherTriangleAndNeverAlongItsPlane)
{
	CPanelEntity panel(nullptr, *m_Graphics, "gfx/panel.tga", m_Graphics->GetTextureManager());
	struct SCase
	{
		SVector3 translation;
		SVector3 ray;
		float distance;
	};
	// The ray starts at the origin, so moving the panel by -0.25 puts the ray at 0.25 on it, in
	// one triangle, and -0.75 puts it in the other. A ray along x runs parallel to the panel and
	// misses, and at -1.5 it passes beside it.
	for (const SCase& test : {SCase{{-0.25f, -0.25f, 1.0f}, {0, 0, 1}, 1.0f}, SCase{{-0.75f, -0.75f, 1.0f}, {0, 0, 1}, 1.0f},
			 SCase{{-0.25f, -0.25f, 1.0f}, {1, 0, 0}, -1.0f}, SCase{{-1.5f, -0.25f, 1.0f}, {0, 0, 1}, -1.0f}})
	{
		SMatrix view = Identity();
		// The translation stands in the fourth row of the matrix.
		view.m[3][0] = test.translation.x;
		view.m[3][1] = test.translation.y;
		view.m[3][2] = test.translation.z;
		EXPECT_FLOAT_EQ(panel.HitTest(0, 0, &view, test.ray, false), test.distance) << test.translation.x;
	}
}

TEST_F(PointLists, AWhitePanelLeavesTheTextureStagesAloneAndATintedOneResetsThem)
{
	CPanelEntity panel(nullptr, *m_Graphics, "gfx/panel.tga", m_Graphics->GetTextureManager());
	SMatrix world = Identity();
	Calls().Clear();
	panel.Render(m_Graphics.get(), &Device(), &world, 0.0f, 0);
	// White needs no tint, so the texture factor is left as it was.
	EXPECT_EQ(Calls().Count("SetRenderState TEXTUREFACTOR"), 0);
	EXPECT_EQ(Calls().Count("DrawPrimitive TRIANGLESTRIP 0 2"), 1);
	EXPECT_EQ(Calls().Count("DrawPrimitive TRIANGLELIST 0 2"), 1);
	CColor tint;
	tint.Set(1.0f, 0.0f, 0.0f, 1.0f);
	panel.SetColor(tint, true);
	Calls().Clear();
	panel.Render(m_Graphics.get(), &Device(), &world, 0.0f, 0);
	// Set once for the tint and once more to put it back, so that later draws are not coloured.
	EXPECT_EQ(Calls().Count("SetRenderState TEXTUREFACTOR"), 2);
}

TEST_F(PointLists, PanelsShareOneReferenceToTheWhiteTexture)
{
	CTextureManager& textures = m_Graphics->GetTextureManager();
	// The test holds a reference of its own, so the slot stays valid and can be counted before and
	// after the panels.
	const int slot = textures.LoadTexture("gfx/white.tga", true, false);
	ASSERT_GE(slot, 0);
	const int before = textures.GetReferenceCount(slot);
	{
		std::vector<std::unique_ptr<CPanelEntity>> panels;
		for (int i = 0; i < 100; ++i)
			panels.push_back(std::make_unique<CPanelEntity>(nullptr, *m_Graphics, "gfx/panel.tga", textures));
		// A hundred panels add one reference between them, not one each. The block ends their
		// lives, and the last to go gives that reference back.
		EXPECT_EQ(textures.GetReferenceCount(slot), before + 1);
	}
	EXPECT_EQ(textures.GetReferenceCount(slot), before);
	textures.ReleaseTexture(slot);
}

TEST_F(PointLists, APrimitiveTypeMakesAWaterTriangleNamingItsTextureTwice)
{
	m_Graphics->Read(*ReaderOf("objectTypes = { primitiveType = { name = \"pond\" textureFile = \"gfx/water.tga\" size = { 2 1.5 } "
							   "position = { 1 2 3 } } }"));
	CObjectType* type = m_Graphics->GetObjectType("pond");
	ASSERT_NE(type, nullptr);
	// Reading the script just creates the type, so it is loaded here by hand, with Unload to match
	// at the end.
	type->Load(m_Graphics.get());
	CTextureManager& textures = m_Graphics->GetTextureManager();
	const int water = textures.FindTextureIndex("gfx/water.tga");
	ASSERT_GE(water, 0);
	{
		std::unique_ptr<CRenderObject> object(type->CreateInstance());
		auto* entity = dynamic_cast<CPrimitiveEntity*>(object.get());
		ASSERT_NE(entity, nullptr);
		EXPECT_EQ(entity->GetName(), "gfx/water.tga");
		EXPECT_EQ((std::vector<float>{entity->GetSizeX(), entity->GetSizeY(), entity->GetPosition().x, entity->GetPosition().z}),
			(std::vector<float>{2.0f, 1.5f, 1.0f, 3.0f}));
		const CTexturedPrimitive& primitive = *entity->GetPrimitive();
		EXPECT_EQ(primitive.GetStride(), 40);
		// The one texture name is used for both slots, which is why the stride is 40: a second
		// coordinate pair is written.
		EXPECT_EQ((std::vector<int>{primitive.GetTextureA(), primitive.GetTextureB()}), (std::vector<int>{water, water}));
		// Three vertices of ten words: position, normal, then the same coordinate pair twice. The
		// third vertex ends in 0, 0.75, 0, 0.75.
		EXPECT_EQ(Words(primitive), VertexWords({-0.625f, 0.5f, 3, 0, 1, 0, 0, 0, 0, 0, 0.625f, 0.5f, 3, 0, 1, 0, 1, 0, 1, 0, -0.625f, -0.5f, 3,
										0, 1, 0, 0, 0.75f, 0, 0.75f}));
		EXPECT_GE(entity->GetBumpSlot(), 0);
		// The entity is the sole holder of the bump texture. Once the block has deleted it, the
		// name can no longer be found.
		EXPECT_EQ(textures.GetReferenceCount(entity->GetBumpSlot()), 1);
		EXPECT_NE(entity->GetEffect(), nullptr);
		EXPECT_EQ(entity->HitTest(0, 0, nullptr, SVector3{0, 0, 1}, false), -1.0f);
	}
	EXPECT_LT(textures.FindTextureIndex("gfx/oceanBump.tga"), 0);
	type->Unload(m_Graphics.get());
}

TEST_F(PointLists, APanelTypeMakesPanels)
{
	m_Graphics->Read(*ReaderOf("objectTypes = { panelType = { name = \"sign\" textureFile = \"gfx/panel.tga\" } }"));
	// The instance is made from a type that has been read but not explicitly loaded, and the
	// caller owns it.
	std::unique_ptr<CRenderObject> object(m_Graphics->GetObjectType("sign")->CreateInstance());
	EXPECT_NE(dynamic_cast<CPanelEntity*>(object.get()), nullptr);
}
