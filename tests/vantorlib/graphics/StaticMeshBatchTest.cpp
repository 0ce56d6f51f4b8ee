#include "SceneFixture.h"

#include "graphics/Camera.h"
#include "graphics/Scene.h"
#include "graphics/StaticMeshBatch.h"
#include "graphics/Viewport.h"

namespace
{
	class StaticMeshBatch : public CSceneFixture
	{
	protected:
		void SetUp() override
		{
			CSceneFixture::SetUp();
			m_Viewport = m_Graphics->CreateViewport(0, 256 | 256 << 16, {0.0f, 5.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f,
				1.0f, 1.0f, 100.0f, true);
			for (int slot = 0; slot < 2; ++slot)
			{
				CResourceRef<CTexture> texture;
				Device().CreateTexture(4, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive());
				m_Slots.push_back(m_Graphics->GetTextureManager().RegisterTexture("batch" + std::to_string(slot),
					CResourceRef<CBaseTexture>::Share(texture.Get()), 4, 4));
			}
		}

		void TearDown() override
		{
			m_Scene.Clear();
			CSceneFixture::TearDown();
		}

		// A model of one part standing at x.
		CSceneProbe* Place(const std::string& name, CMeshPart* part, float x)
		{
			auto* probe = new CSceneProbe(Calls(), name);
			probe->m_Parts = {part};
			probe->SetTranslation({x, 0.0f, 0.0f});
			probe->UpdateWorldMatrix();
			m_Scene.Add(probe);
			return probe;
		}

		void Draw()
		{
			Calls().Clear();
			m_Graphics->RenderScene(*m_Viewport, m_Scene, true);
		}

		int BuildCount() const { return m_Graphics->GetStaticMeshBatch()->GetBuildCount(); }

		CViewport* m_Viewport = nullptr;
		std::vector<int> m_Slots;
		CScene m_Scene;
	};
}

// Towns of two textures and one tint: however many stand in view, each texture and tint takes one call holding all
// their triangles.
TEST_F(StaticMeshBatch, PlacedPartsOfATextureAndTintTakeOneCall)
{
	struct
	{
		int towns;
		bool tinted;
		std::vector<int> triangles;
	} cases[] = {{2, false, {1, 1}}, {40, false, {20, 20}}, {40, true, {20, 10, 10}}};
	for (const auto& c : cases)
	{
		m_Scene.Clear();
		for (int town = 0; town < c.towns; ++town)
		{
			CSceneProbe* probe = Place("town" + std::to_string(town), Part(town % 3, m_Slots[static_cast<std::size_t>(town % 2)]), 0.1f * town);
			if (c.tinted && town % 2 == 1 && town % 4 == 3)
				probe->SetColor(CColor(1.0f, 0.0f, 0.0f, 1.0f), true);
		}
		Draw();
		EXPECT_EQ(DrawnTriangles(), c.triangles) << c.towns << (c.tinted ? " tinted" : "");
		EXPECT_EQ(Calls().Count("SetTexture 0 set"), 2) << c.towns;
	}
}

// The merged buffers are made when the models in view change, and kept while they stay.
TEST_F(StaticMeshBatch, BuffersAreMadeAgainOnlyWhenTheModelsChange)
{
	CSceneProbe* moved = Place("a", Part(0, m_Slots[0]), 0.0f);
	Place("b", Part(1, m_Slots[0]), 1.0f);
	Draw();
	const int first = BuildCount();
	Draw();
	EXPECT_EQ(BuildCount(), first);
	EXPECT_EQ(Calls().Count("CreateVertexBuffer"), 0);
	moved->SetTranslation({2.0f, 0.0f, 0.0f});
	moved->UpdateWorldMatrix();
	Draw();
	EXPECT_EQ(BuildCount(), first + 1);
	moved->Hide();
	Draw();
	EXPECT_EQ(BuildCount(), first + 2);
	EXPECT_EQ(DrawnTriangles(), (std::vector<int>{1}));
}

// While the camera moves the models in view change every frame: a new set that fits in the buffers of the last one is
// written into them, and only a set that outgrows them makes new ones.
TEST_F(StaticMeshBatch, ANewSetOfModelsIsWrittenIntoTheBuffersItFits)
{
	std::vector<CSceneProbe*> towns;
	for (int town = 0; town < 3; ++town)
		towns.push_back(Place("town" + std::to_string(town), Part(0, m_Slots[0]), 0.5f * static_cast<float>(town)));
	Draw();
	const int first = BuildCount();
	towns[1]->Hide();
	Draw();
	EXPECT_EQ(BuildCount(), first + 1);
	EXPECT_EQ(Calls().Count("CreateVertexBuffer"), 0);
	EXPECT_EQ(Calls().Count("CreateIndexBuffer"), 0);
	EXPECT_EQ(DrawnTriangles(), (std::vector<int>{2}));
	towns[1]->Show();
	for (int town = 3; town < 6; ++town)
		Place("town" + std::to_string(town), Part(0, m_Slots[0]), 0.5f * static_cast<float>(town));
	Draw();
	EXPECT_EQ(Calls().Count("CreateVertexBuffer"), 1);
	EXPECT_EQ(Calls().Count("CreateIndexBuffer"), 1);
	EXPECT_EQ(DrawnTriangles(), (std::vector<int>{6}));
}
