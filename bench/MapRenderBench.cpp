// The stress world's 3D map on the software rasteriser: building the renderer (grid, heights, terrain ids, map
// images, province colours) and drawing frames of the political map from a middle height, on 1280 x 720 pixels.

#include "StressWorld.h"
#include "core/InputEvent.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderSystem.h"
#include "graphics/Surface.h"
#include "map/Map.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
constexpr int BENCH_WIDTH = 1280;
constexpr int BENCH_HEIGHT = 720;

// The stress world's map with its shader beside it, and the graphics object on a headless OpenGL device.
class CMapScreen
{
public:
	CMapScreen()
	{
		const std::filesystem::path shader = std::filesystem::current_path() / "gfx/FX/zelmap.fx";
		std::filesystem::create_directories(shader.parent_path());
		std::filesystem::copy_file(std::filesystem::path(TALVORA_SOURCE_DIR) / "data/gfx/FX/zelmap.fx", shader,
			std::filesystem::copy_options::overwrite_existing);
		m_Map = CMap::CreateMap();
		m_Map->InitMapLogic();
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(m_Error);
		if (!system)
			return;
		SetRenderSystem(system.release());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(BENCH_WIDTH, BENCH_HEIGHT);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
	}

	~CMapScreen()
	{
		if (m_Graphics)
		{
			m_Graphics.reset();
			DestroyRenderSystem();
		}
		CMap::DestroyMap();
	}

	CMapScreen(const CMapScreen&) = delete;
	CMapScreen& operator=(const CMapScreen&) = delete;

	bool IsReady() const { return m_Graphics && m_Graphics->HasDevice(); }
	const std::string& GetError() const { return m_Error; }
	CGraphics& Graphics() { return *m_Graphics; }
	CMap& Map() { return *m_Map; }

private:
	CStressWorld m_World;
	CMap* m_Map = nullptr;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	std::string m_Error = "no OpenGL device";
};

void BM_BuildStressMapRenderer(benchmark::State& state)
{
	CMapScreen screen;
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().c_str());
		return;
	}
	for (auto _ : state)
	{
		CGraphicalMap map(screen.Graphics(), screen.Map());
		if (!map.Load(nullptr) || !map.SetProvinceColorMode(MAP_MODE_POLITICAL))
			state.SkipWithError(map.GetError().c_str());
	}
	state.counters["provinces"] = screen.Map().GetNumProvinces();
}

void BM_StressMapFrame(benchmark::State& state)
{
	CMapScreen screen;
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().c_str());
		return;
	}
	CGraphicalMap map(screen.Graphics(), screen.Map());
	if (!map.Load(nullptr) || !map.SetProvinceColorMode(MAP_MODE_POLITICAL))
	{
		state.SkipWithError(map.GetError().c_str());
		return;
	}
	CMapCamera camera;
	camera.Init(BENCH_WIDTH, BENCH_HEIGHT, &screen.Map());
	camera.CenterOn(SVector3{1024.0f, static_cast<float>(state.range(0)), 512.0f});
	std::vector<CInputEvent> none;
	camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	map.SetCamera(&camera);
	CRenderDevice& device = *screen.Graphics().GetDevice();
	CResourceRef<CSurface> backBuffer;
	device.GetBackBuffer(backBuffer.Receive());
	CResourceRef<CSurface> copy;
	device.CreateOffscreenPlainSurface(BENCH_WIDTH, BENCH_HEIGHT, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive());
	for (auto _ : state)
	{
		device.BeginScene();
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = false;
		bool fog = false;
		map.Update(season, fog);
		map.Draw(MAP_MODE_POLITICAL, 0.016f, 0.0f);
		map.DrawSkyAndPostEffects();
		device.EndScene();
		// Reading the frame back waits until it is drawn.
		device.GetRenderTargetData(backBuffer.Get(), copy.Get());
	}
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
}

BENCHMARK(BM_BuildStressMapRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
// Eye heights: over a few provinces, over a sea, over the whole map.
BENCHMARK(BM_StressMapFrame)->Arg(150)->Arg(600)->Arg(1500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
