// Whole frames through the graphics object on Mesa's software rasteriser, headless at 1024 x 768: a scene of 2,000
// objects drawn through mesh parts of the sample mesh-part effect over 50 textures, and 2,000 interface objects. Prints
// the frame time and, from the same frame on the recording device, the draw calls a frame makes.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <memory>
#include <vector>

#include "graphics/2DObject.h"
#include "graphics/3DObject.h"
#include "graphics/FontSprite.h"
#include "graphics/Graphics.h"
#include "graphics/MeshPart.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderDevice.h"
#include "graphics/Scene.h"
#include "graphics/Texture.h"
#include "graphics/Viewport.h"
#include "graphics/XFileReader.h"
#include "graphics/XMesh.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

namespace
{
	// With 50 textures, 40 scene objects share each texture and the mesh part made for it.
	constexpr int SCENE_OBJECTS = 2000;
	constexpr int TEXTURES = 50;
	constexpr int INTERFACE_OBJECTS = 2000;
	constexpr int WIDTH = 1024;
	constexpr int HEIGHT = 768;

	// A model drawn through one mesh part.
	class CBenchModel : public C3DObject
	{
	public:
		explicit CBenchModel(CMeshPart* part) : m_Parts{part} { Show(); }
		const std::vector<CMeshPart*>* GetMeshParts() const override { return &m_Parts; }

	private:
		std::vector<CMeshPart*> m_Parts;
	};

	// An interface object: a small textured rectangle.
	class CBenchPanel : public C2DObject
	{
	public:
		// The size is packed into one integer: the shift binds before the or, so the width sits in
		// the low 16 bits and the height above them, 1024 | 768 << 16 = 50332672.
		CBenchPanel(CBaseTexture* texture, int x, int y) : C2DObject(WIDTH | HEIGHT << 16), m_Texture(texture), m_X(x), m_Y(y) { Show(); }
		// Each panel begins and ends a sprite of its own, so this code gathers no quads across
		// panels, although they all share one texture.
		void Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t) override
		{
			const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
			CFontSprite sprite;
			sprite.Begin(*device);
			sprite.DrawQuad(m_Texture, static_cast<float>(m_X), static_cast<float>(m_Y), static_cast<float>(m_X + 20),
				static_cast<float>(m_Y + 12), uv, 0xFFFFFFFF);
			sprite.End();
		}

	private:
		CBaseTexture* m_Texture;
		int m_X;
		int m_Y;
	};

	// The array goes to the mesh as raw memory, so the order of the fields, position, normal,
	// texture coordinates, has to match PLAIN_FVF: eight floats, 32 bytes a vertex.
	struct SBenchVertex
	{
		float x, y, z;
		float nx, ny, nz;
		float u, v;
	};

	// A graphics object on the installed render system with the scene and the interface of the benchmark.
	class CFrameScreen
	{
	public:
		CFrameScreen()
		{
			m_Settings.SetFullScreen(false);
			m_Settings.SetSize(WIDTH, HEIGHT);
			m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
			CRenderDevice& device = *m_Graphics->GetDevice();
			const SBenchVertex quad[] = {{-1, -1, 0, 0, 0, -1, 0, 1}, {-1, 1, 0, 0, 0, -1, 0, 0}, {1, 1, 0, 0, 0, -1, 1, 0}, {1, -1, 0, 0, 0, -1, 1, 1}};
			// The two triangles share the diagonal from corner 0 to corner 2. The last list has
			// one entry a triangle, both 0, the number the mesh parts below are made with.
			m_Mesh = CXMesh::FromTriangles(CXMesh::MESH_MANAGED, CXMesh::PLAIN_FVF, quad, 4, {0, 1, 2, 0, 2, 3}, {0, 0});
			CEffectManager& effects = m_Graphics->GetEffectManager();
			const int effect = effects.LoadEffect("gfx/FX/meshpart.fx", "gfx/FX/meshpart.fx", &device);
			CTextureManager& textures = m_Graphics->GetTextureManager();
			for (int i = 0; i < TEXTURES; ++i)
			{
				CResourceRef<CTexture> texture;
				device.CreateTexture(16, 16, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive());
				// The manager gets a reference of its own, since the local one goes at the end of
				// each pass. The returned slot, not the loop index, is what the part must be
				// given.
				const int slot = textures.RegisterTexture("bench" + std::to_string(i), CResourceRef<CBaseTexture>::Share(texture.Get()), 16, 16);
				auto& part = m_Parts.emplace_back(std::make_unique<CMeshPart>(m_Mesh.get(), 0, SXMaterial(), &textures, effects.GetEffect(effect),
					effect, std::string()));
				part->SetTextureSlot(0, slot);
			}
			for (int i = 0; i < SCENE_OBJECTS; ++i)
			{
				auto* model = new CBenchModel(m_Parts[static_cast<size_t>(i % TEXTURES)].get());
				// Fifty columns and forty rows, 2.5 apart: object 1234 is in column 34, row 24, at
				// x = 23, z = 60. The column equals the texture index, so neighbours in creation
				// order differ in texture.
				model->Translate({static_cast<float>(i % 50) * 2.5f - 62.0f, 0.0f, static_cast<float>(i / 50) * 2.5f});
				m_Scene.Add(model);
			}
			m_Scene.Update();
			CBaseTexture* white = textures.GetTexture(textures.LoadTexture("gfx/white.tga", true, false));
			for (int i = 0; i < INTERFACE_OBJECTS; ++i)
			{
				// Forty columns and fifty rows with gaps between the 20 x 12 rectangles. The last
				// panel starts at 975, 735 and ends at 995, 747, still inside the screen.
				auto& panel = m_Panels.emplace_back(std::make_unique<CBenchPanel>(white, (i % 40) * 25, (i / 40) * 15));
				panel->AttachLast(&m_Graphics->GetInterfaceRoot());
			}
			m_Viewport = m_Graphics->CreateViewport(0, WIDTH | HEIGHT << 16, {0.0f, 60.0f, -40.0f}, {0.0f, 0.0f, 50.0f}, {0.0f, 1.0f, 0.0f}, false,
				0.785f, static_cast<float>(WIDTH) / HEIGHT, 1.0f, 500.0f, true);
		}

		~CFrameScreen()
		{
			// Users go before what they use: the models hold plain pointers to the parts, and the
			// parts were made with the mesh and the texture manager, which outlive this body as
			// members.
			m_Scene.Clear();
			m_Panels.clear();
			m_Parts.clear();
		}

		bool HasDevice() const { return m_Graphics->HasDevice(); }

		void DrawFrame()
		{
			m_Graphics->BeginScene(false);
			m_Graphics->Clear();
			m_Graphics->RenderScene(*m_Viewport, m_Scene, false);
			m_Graphics->RenderInterface(false);
			m_Graphics->RenderTopLayer(false);
			m_Graphics->EndScene();
			m_Graphics->Present();
		}

	private:
		CGraphicsSettings m_Settings;
		// Declared ahead of the mesh, parts, scene and panels, so it is destroyed after them; keep
		// that order when adding members.
		std::unique_ptr<CGraphics> m_Graphics;
		std::unique_ptr<CXMesh> m_Mesh;
		std::vector<std::unique_ptr<CMeshPart>> m_Parts;
		CScene m_Scene;
		std::vector<std::unique_ptr<CBenchPanel>> m_Panels;
		CViewport* m_Viewport = nullptr;
	};

	// The draw calls of one frame, counted on the recording device.
	int CountFrameDrawCalls()
	{
		// The plain pointer stays usable only until DestroyRenderSystem, so the calls are counted
		// before that.
		auto* recording = new CRecordingRenderSystem();
		SetRenderSystem(recording);
		int calls = 0;
		{
			CFrameScreen screen;
			// Drops the calls logged while the screen was set up, leaving those of the one frame.
			recording->GetCalls().Clear();
			screen.DrawFrame();
			for (const char* draw : {"DrawPrimitive", "DrawIndexedPrimitive"})
				calls += recording->GetCalls().Count(draw);
		}
		DestroyRenderSystem();
		return calls;
	}

	void WholeFrame(benchmark::State& state)
	{
		// Mesa reads this from the environment when it picks a driver, so it must be set before
		// the surfaceless system is created.
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		MountBenchData("FrameBench");
		// Counted before the OpenGL system is installed, because both use the one global render
		// system, and outside the timed loop.
		const int drawCalls = CountFrameDrawCalls();
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
		{
			state.SkipWithError(error.c_str());
			return;
		}
		SetRenderSystem(system.release());
		{
			// Set-up stays out of the timed loop, and the inner scope destroys the screen while
			// its render system still exists.
			CFrameScreen screen;
			for (auto _ : state)
				screen.DrawFrame();
		}
		DestroyRenderSystem();
		state.counters["draw_calls"] = drawCalls;
		state.counters["frame_ms"] =
			benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	}
}

// The library may call the function several times with growing iteration counts to reach two
// seconds, so each call has to set up and tear down everything itself.
BENCHMARK(WholeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
