// Whole frames drawn through the graphics object: the scene pass with the sample mesh-part effect, the interface
// layer with a clipped object, and the top layer over both.

#include "GraphicsPixelFixture.h"

#include "graphics/3DObject.h"
#include "graphics/Color.h"
#include "graphics/FontSprite.h"
#include "graphics/MeshPart.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"

namespace
{
	// A 3D object drawn through the shared parts, in its colour.
	class CPixelPartsObject : public C3DObject
	{
	public:
		CPixelPartsObject(const std::vector<CMeshPart*>& parts, const CColor& color, bool transparent) : m_Parts(parts), m_Transparent(transparent)
		{
			SetColor(color, true);
			Show();
		}
		const std::vector<CMeshPart*>* GetMeshParts() const override { return &m_Parts; }
		bool IsTransparent() const override { return m_Transparent; }

	private:
		std::vector<CMeshPart*> m_Parts;
		bool m_Transparent;
	};

	// An interface object: a rectangle of its size and colour at its place on the screen.
	class CPixelPanel : public C2DObject
	{
	public:
		CPixelPanel(CGraphics& graphics, int x, int y, int width, int height, uint32_t color)
			: C2DObject(static_cast<uint32_t>(graphics.GetScreenWidth()) | static_cast<uint32_t>(graphics.GetScreenHeight()) << 16)
			, m_Graphics(graphics), m_X(x), m_Y(y), m_Width(width), m_Height(height), m_Color(color)
		{
			Show();
		}
		void Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t) override
		{
			CTextureManager& textures = m_Graphics.GetTextureManager();
			CBaseTexture* white = textures.GetTexture(textures.LoadTexture("gfx/white.tga", true, false));
			const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
			CFontSprite sprite;
			sprite.Begin(*device);
			sprite.DrawQuad(white, static_cast<float>(m_X), static_cast<float>(m_Y), static_cast<float>(m_X + m_Width),
				static_cast<float>(m_Y + m_Height), uv, m_Color);
			sprite.End();
		}

	private:
		CGraphics& m_Graphics;
		int m_X, m_Y, m_Width, m_Height;
		uint32_t m_Color;
	};

	struct SPixelVertex
	{
		float x, y, z;
		float nx, ny, nz;
		float u, v;
	};

	class FramePixels : public CGraphicsPixelFixture
	{
	protected:
		void SetUp() override
		{
			CGraphicsPixelFixture::SetUp();
			if (IsSkipped())
				return;
			const SPixelVertex quad[] = {{-1, -1, 0, 0, 0, -1, 0, 1}, {-1, 1, 0, 0, 0, -1, 0, 0}, {1, 1, 0, 0, 0, -1, 1, 0}, {1, -1, 0, 0, 0, -1, 1, 1}};
			m_Mesh = CXMesh::FromTriangles(CXMesh::MESH_MANAGED, CXMesh::PLAIN_FVF, quad, 4, {0, 1, 2, 0, 2, 3}, {0, 0});
			ASSERT_NE(m_Mesh, nullptr);
			CEffectManager& effects = m_Graphics->GetEffectManager();
			const int effect = effects.LoadEffect("gfx/FX/meshpart.fx", "gfx/FX/meshpart.fx", &Device());
			ASSERT_NE(effects.GetEffect(effect), nullptr);
			SXMaterial material;
			material.material.diffuse = material.material.ambient = SColorValue{1.0f, 1.0f, 1.0f, 1.0f};
			material.textureFile = "gfx/white.tga";
			m_Part = std::make_unique<CMeshPart>(m_Mesh.get(), 0, material, &m_Graphics->GetTextureManager(), effects.GetEffect(effect), effect,
				std::string());
			m_Viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false,
				0.785f, 1.0f, 1.0f, 100.0f, true);
		}

		void TearDown() override
		{
			m_Scene.Clear();
			m_Objects.clear();
			m_Part.reset();
			m_Mesh.reset();
			CGraphicsPixelFixture::TearDown();
		}

		void Place(const CColor& color, bool transparent, float x, float z)
		{
			auto* object = new CPixelPartsObject({m_Part.get()}, color, transparent);
			object->Translate({x, 0.0f, z});
			m_Scene.Add(object);
		}

		CPixelPanel& Panel(C2DObject& root, int x, int y, int width, int height, uint32_t color)
		{
			auto& panel = m_Objects.emplace_back(std::make_unique<CPixelPanel>(*m_Graphics, x, y, width, height, color));
			panel->AttachLast(&root);
			return *panel;
		}

		// One frame as the main loop draws it, without presenting.
		void DrawFrame()
		{
			m_Scene.Update();
			m_Graphics->BeginScene(false);
			m_Graphics->Clear();
			m_Graphics->RenderScene(*m_Viewport, m_Scene, false);
			m_Graphics->RenderInterface(false);
			m_Graphics->RenderTopLayer(false);
			m_Graphics->EndScene();
		}

		std::unique_ptr<CXMesh> m_Mesh;
		std::unique_ptr<CMeshPart> m_Part;
		CViewport* m_Viewport = nullptr;
		CScene m_Scene;
		std::vector<std::unique_ptr<CPixelPanel>> m_Objects;
	};
}

// A half-transparent blue quad drawn in front of an opaque red one, which stands later in the scene: the transparent
// one is drawn last, so the red shows through it.
TEST_F(FramePixels, ATransparentQuadOverAnOpaqueOne)
{
	Place(CColor(0.2f, 0.4f, 1.0f, 0.5f), true, 0.6f, -0.5f);
	Place(CColor(1.0f, 0.2f, 0.1f, 1.0f), false, -0.6f, 0.0f);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/frame_transparent_quad.png"));
}

// The scene, then an interface window with a list clipped to the scissor rectangle, then a tooltip over both.
TEST_F(FramePixels, SceneInterfaceAndTopLayer)
{
	Place(CColor(1.0f, 0.2f, 0.1f, 1.0f), false, 0.0f, 0.0f);
	Panel(m_Graphics->GetInterfaceRoot(), 16, 160, 224, 80, 0xFF304060);
	Panel(m_Graphics->GetInterfaceRoot(), 24, 150, 120, 100, 0xFF60C060).SetScissored(true);
	m_Graphics->SetScissorRect(SRect{16, 168, 240, 232});
	Panel(m_Graphics->GetTopLayerRoot(), 120, 40, 100, 30, 0xFFF0E0A0);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/frame_layers.png"));
}
