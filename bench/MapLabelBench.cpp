// The stress game's names and icons on the software rasteriser: building the country names over the lands and the
// province names, and frames of the political map with names and icons (an army in every capital, cities, rally
// points) from near and far, on 1280 x 720 pixels.

#include "SoftwareRenderSystem.h"
#include "StressGame.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "map/Map.h"
#include "map/MapSelection.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/MapIcons.h"
#include "maprender/MapLabels.h"
#include "maprender/ProvinceColours.h"
#include "script/GraphicsSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int LABEL_BENCH_WIDTH = 1280;
constexpr int LABEL_BENCH_HEIGHT = 720;

// The stress game with its map's graphics, names and icons on a headless OpenGL device.
class CLabelScreen
{
public:
	CLabelScreen()
	{
		CMap::GetInstance()->LoadPositionsAndDistances(0);
		if (!m_RenderSystem.IsInstalled())
		{
			m_Error = m_RenderSystem.GetError();
			return;
		}
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(LABEL_BENCH_WIDTH, LABEL_BENCH_HEIGHT);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		m_Graphics->ReadGfxFile("interface/core.gfx");
		m_Graphics->ReadGfxFile("interface/game.gfx");
		m_Graphics->LoadAllTypes();
		RegisterGuiTypes();
		m_Gui = std::make_unique<CGuiManager>(*m_Graphics);
		m_Gui->ReadFile("interface/mapicons.gui");
		m_Gui->ResolveTypes();
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, *CMap::GetInstance());
		if (!m_Map->Load(nullptr))
			m_Error = m_Map->GetError();
		m_Map->SetIconInterface(*m_Gui, m_Selection);
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			if (country != nullptr && country->GetCapital() > 0)
				country->SetRallyPoint(country->GetCapital(), false, true);
		}
	}

	~CLabelScreen()
	{
		if (!m_Graphics)
			return;
		m_Selection.Clear();
		m_Map.reset();
		m_Gui.reset();
	}

	CLabelScreen(const CLabelScreen&) = delete;
	CLabelScreen& operator=(const CLabelScreen&) = delete;

	bool IsReady() const { return m_Graphics && m_Graphics->HasDevice() && m_Error.empty(); }
	const std::string& GetError() const { return m_Error; }
	CGraphics& Graphics() { return *m_Graphics; }
	CGraphicalMap& Map() { return *m_Map; }

private:
	stress_world::CStressGame m_Game{true};
	CSoftwareRenderSystem m_RenderSystem;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Gui;
	std::unique_ptr<CGraphicalMap> m_Map;
	CMapSelection m_Selection;
	std::string m_Error;
};

// 0 the country names over the lands, 1 every province's name.
void BM_BuildStressLabels(benchmark::State& state)
{
	CLabelScreen screen;
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().empty() ? "no OpenGL device" : screen.GetError().c_str());
		return;
	}
	CMapLabels& labels = screen.Map().GetLabels();
	for (auto _ : state)
	{
		if (state.range(0) == 0)
		{
			labels.SetMapMode(CMapLabels::LABEL_NONE);
			labels.SetMapMode(CMapLabels::LABEL_COUNTRIES);
		}
		else
			labels.BuildProvinceNameLabels();
	}
	state.counters["labels"] = static_cast<double>(state.range(0) == 0 ? labels.GetNameLabels().size() : labels.GetProvinceLabels().size());
}

void BM_StressFrameWithNamesAndIcons(benchmark::State& state)
{
	CLabelScreen screen;
	if (!screen.IsReady())
	{
		state.SkipWithError(screen.GetError().empty() ? "no OpenGL device" : screen.GetError().c_str());
		return;
	}
	CGraphicalMap& map = screen.Map();
	map.SetProvinceColorMode(MAP_MODE_POLITICAL);
	map.BuildProvinceNameLabels();
	map.SetMapMode(CMapLabels::LABEL_COUNTRIES);
	CMapCamera camera;
	camera.Init(LABEL_BENCH_WIDTH, LABEL_BENCH_HEIGHT, CMap::GetInstance());
	camera.CenterOn(SVector3{1024.0f, static_cast<float>(state.range(0)), 512.0f});
	std::vector<CInputEvent> none;
	camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	map.SetCamera(&camera);
	CRenderDevice& device = *screen.Graphics().GetDevice();
	CResourceRef<CSurface> backBuffer;
	device.GetBackBuffer(backBuffer.Receive());
	CResourceRef<CSurface> copy;
	device.CreateOffscreenPlainSurface(LABEL_BENCH_WIDTH, LABEL_BENCH_HEIGHT, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive());
	const auto frame = [&]() {
		map.UpdateMapIcons(nullptr);
		device.BeginScene();
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = false;
		bool fog = false;
		map.Update(season, fog);
		map.Draw(MAP_MODE_POLITICAL, 1.0f, 0.0f);
		map.DrawSkyAndPostEffects();
		screen.Graphics().RenderInterface(false);
		device.EndScene();
		// Reading the frame back waits until it is drawn.
		device.GetRenderTargetData(backBuffer.Get(), copy.Get());
	};
	// The first frame compiles the shaders and loads the icons' pictures.
	frame();
	for (auto _ : state)
		frame();
	state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	state.counters["icons"] = static_cast<double>(map.GetMapIcons()->GetIcons().size());
}
}

BENCHMARK(BM_BuildStressLabels)->ArgName("countries_provinces")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Eye heights: over a few provinces (names and icons) and over the whole map (country names only).
BENCHMARK(BM_StressFrameWithNamesAndIcons)->ArgName("height")->Arg(150)->Arg(1500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
