// The stress world's 3D map on the software rasteriser: building the renderer (grid, heights, terrain ids, map
// images, province colours), its borders, rivers and trees one by one, and drawing frames of the terrain view
// (trees, borders, rivers, water, post effects) and of the political map from three heights, on 1280 x 720 pixels;
// then the same frames over the stress game, with every province's units, forts and ports updated and drawn.

#include "SoftwareRenderSystem.h"
#include "StressGame.h"
#include "StressWorld.h"
#include "core/InputEvent.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "map/Map.h"
#include "map/TreePlacement.h"
#include "graphics/Scene.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"
#include "script/GraphicsSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <memory>

namespace
{
constexpr int BENCH_WIDTH = 1280;
constexpr int BENCH_HEIGHT = 720;

// The graphics object on a headless OpenGL device of the benchmark's size with the gfx files read; the render system
// goes with it.
class CBenchGraphics
{
public:
	explicit CBenchGraphics(std::initializer_list<const char*> gfxFiles)
	{
		if (!m_RenderSystem.IsInstalled())
			return;
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(BENCH_WIDTH, BENCH_HEIGHT);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		for (const char* file : gfxFiles)
			m_Graphics->ReadGfxFile(file);
	}

	CBenchGraphics(const CBenchGraphics&) = delete;
	CBenchGraphics& operator=(const CBenchGraphics&) = delete;

	bool IsReady() const { return m_Graphics && m_Graphics->HasDevice(); }
	const std::string& GetError() const { return m_RenderSystem.GetError(); }
	CGraphics& Graphics() { return *m_Graphics; }

private:
	CSoftwareRenderSystem m_RenderSystem;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
};

// The stress world's map with its shader beside it, and the graphics object on a headless OpenGL device.
class CMapScreen
{
public:
	CMapScreen()
	{
		for (const char* file : {"gfx/FX/zelmap.fx", "gfx/FX/tree.fx", "gfx/FX/river.fx", "gfx/FX/posteffect.fx", "gfx/models/mapobject_1.asset",
				 "gfx/models/mapobject_2.asset", "gfx/models/mapobject_3.asset", "gfx/models/mapobject.tga", "interface/core.gfx"})
		{
			const std::filesystem::path copy = std::filesystem::current_path() / file;
			std::filesystem::create_directories(copy.parent_path());
			std::filesystem::copy_file(std::filesystem::path(TALVORA_SOURCE_DIR) / "data" / file, copy, std::filesystem::copy_options::overwrite_existing);
		}
		m_Map = CMap::CreateMap();
		m_Map->InitMapLogic();
		m_Screen = std::make_unique<CBenchGraphics>(std::initializer_list<const char*>{"interface/core.gfx"});
		CTreePlacement::StampForests(*m_Map);
	}

	~CMapScreen()
	{
		m_Screen.reset();
		CMap::DestroyMap();
	}

	CMapScreen(const CMapScreen&) = delete;
	CMapScreen& operator=(const CMapScreen&) = delete;

	bool IsReady() const { return m_Screen->IsReady(); }
	const std::string& GetError() const { return m_Screen->GetError(); }
	CGraphics& Graphics() { return m_Screen->Graphics(); }
	CMap& Map() { return *m_Map; }

private:
	CStressWorld m_World;
	CMap* m_Map = nullptr;
	std::unique_ptr<CBenchGraphics> m_Screen;
};

// The stress game (the stress map, its 150 countries with an army in each capital) on a headless OpenGL device with
// the sample world's models of units, forts and ports.
class CUnitMapScreen
{
public:
	CUnitMapScreen()
		: m_Game(true)
		, m_Screen{"interface/core.gfx", "interface/provincemodels.gfx"}
	{
		CMap::GetInstance()->ReadPositions();
		if (m_Screen.IsReady())
			m_Screen.Graphics().LoadAllTypes();
	}

	bool IsReady() const { return m_Screen.IsReady(); }
	const std::string& GetError() const { return m_Screen.GetError(); }
	CGraphics& Graphics() { return m_Screen.Graphics(); }
	CMap& Map() { return *CMap::GetInstance(); }

private:
	stress_world::CStressGame m_Game;
	CBenchGraphics m_Screen;
};

// Frames of the map from the eye height of the first argument in the map mode, each read back; with units, every
// province's models are brought up to date first.
template <class TScreen>
void DrawStressFrames(benchmark::State& state, TScreen& screen, int mode, bool units)
{
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().c_str());
		return;
	}
	CGraphicalMap map(screen.Graphics(), screen.Map());
	if (!map.Load(nullptr) || !map.SetProvinceColorMode(mode))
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
		if (units)
			map.UpdateProvinceGraphics(0.016f);
		device.BeginScene();
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = false;
		bool fog = false;
		map.Update(season, fog);
		map.Draw(mode, 0.016f, 0.0f);
		map.DrawSkyAndPostEffects();
		device.EndScene();
		// Reading the frame back waits until it is drawn.
		device.GetRenderTargetData(backBuffer.Get(), copy.Get());
	}
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	state.counters["models"] = static_cast<double>(map.GetScene().GetObjects().size());
}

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

// One step of the renderer's load timed alone: 0 the borders, 1 the rivers, 2 the trees.
void BM_BuildStressLandscape(benchmark::State& state)
{
	CMapScreen screen;
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().c_str());
		return;
	}
	CZelMap renderer(screen.Graphics(), screen.Map());
	for (auto _ : state)
	{
		const bool built = state.range(0) == 0 ? renderer.BuildBorderBuffer() >= 0
			: state.range(0) == 1 ? renderer.BuildRiverBuffer() >= 0 : renderer.BuildTreeInstances();
		if (!built)
			state.SkipWithError(renderer.GetError().c_str());
	}
	state.counters["segments"] = static_cast<double>(renderer.GetBorderSegments().size());
	state.counters["rivers"] = static_cast<double>(renderer.GetRiverRuns().size());
	state.counters["tree groups"] = static_cast<double>(renderer.GetTreeGroups().size());
}

void BM_StressMapFrame(benchmark::State& state)
{
	CMapScreen screen;
	DrawStressFrames(state, screen, static_cast<int>(state.range(1)), false);
}

// The terrain view of the stress game, without (0) and with (1) the provinces' units, forts and ports.
void BM_StressGameMapFrame(benchmark::State& state)
{
	CUnitMapScreen screen;
	DrawStressFrames(state, screen, MAP_MODE_TERRAIN, state.range(1) != 0);
}
}

BENCHMARK(BM_BuildStressMapRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildStressLandscape)->ArgName("borders_rivers_trees")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
// Eye heights: over a few provinces, over a sea, over the whole map; the terrain view and the political map.
BENCHMARK(BM_StressMapFrame)
	->ArgNames({"height", "mode"})
	->ArgsProduct({{150, 600, 1500}, {MAP_MODE_TERRAIN, MAP_MODE_POLITICAL}})
	->Unit(benchmark::kMillisecond)
	->UseRealTime();

// The stress game's terrain view, without and with its units, forts and ports on the map.
BENCHMARK(BM_StressGameMapFrame)
	->ArgNames({"height", "units"})
	->ArgsProduct({{150, 600, 1500}, {0, 1}})
	->Unit(benchmark::kMillisecond)
	->UseRealTime();

BENCHMARK_MAIN();
