// Frames per second of the in-game state on the stress world (about 2,000 provinces, 150 countries, every one run by
// the computer): the frame without drawing at the top speed, each frame one game hour and a fifth of the computer's
// turns; and the render step alone, map and interface drawn at 1024 x 768 on Mesa's software rasteriser (EGL, no
// display).

#include "StressGame.h"

#include "application/EngineApplication.h"
#include "application/InGameIdler.h"
#include "gamestate/GameCommands.h"
#include "graphics/Graphics.h"
#include "graphics/RenderSystem.h"
#include "map/Map.h"
#include "maprender/GraphicalMap.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/GlRenderSystem.h"
#include "platform/PosixSystemInterface.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/SystemSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
	constexpr int SCREEN_WIDTH = 1024;
	constexpr int SCREEN_HEIGHT = 768;

	// The stress world's game in the in-game state of an application, watched by a player of no country; with
	// drawing, on an EGL device with the map loaded.
	class CInGameBench
	{
	public:
		explicit CInGameBench(bool drawing)
		{
			SetSystemInterface(new CPosixSystemInterface);
			SetSystemSettings(new CSystemSettings);
			GetSystemSettings()->GetGraphics().SetFullScreen(false);
			GetSystemSettings()->GetGraphics().SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
			CommandRegistryDeleteAll();
			RegisterGameCommands();
			InitIds(0, 1);
			m_World = std::make_unique<stress_world::CStressGame>(false);
			CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
			if (drawing)
				InstallSoftwareRenderer();
			m_Application = std::make_unique<CEngineApplication>(GetSystemInterface(), "Talvora");
			if (drawing)
				m_Application->CreateMainWindow();
			m_Application->SetSession(std::make_unique<CSession>(CGameInfo("bench", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
			CHeadlessGame::SSettings settings;
			settings.seeded = true;
			settings.seed = 1805;
			std::string error;
			if (!CInGameIdler::SetUpGame(*m_Application->GetSession(), settings, "Bench", "", error))
				throw std::runtime_error(error);
			CInGameIdler::SSetup setup;
			if (drawing)
				setup.map = LoadMap();
			setup.screenWidth = SCREEN_WIDTH;
			setup.screenHeight = SCREEN_HEIGHT;
			m_Idler = std::make_unique<CInGameIdler>(*m_Application, std::move(setup));
			m_Idler->Init();
			CGameState::GetInstance()->SetSpeed(CGameState::MAX_SPEED);
		}
		~CInGameBench()
		{
			m_Idler.reset();
			m_Application.reset();
			DestroyRenderSystem();
			m_World.reset();
			ShutdownIds();
			CommandRegistryDeleteAll();
			SetSystemSettings(nullptr);
			DestroySystemInterface();
		}
		CInGameBench(const CInGameBench&) = delete;
		CInGameBench& operator=(const CInGameBench&) = delete;

		CInGameIdler& Idler() { return *m_Idler; }

	private:
		static void InstallSoftwareRenderer()
		{
			setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
			setenv("GALLIUM_DRIVER", "llvmpipe", 1);
			std::string error;
			std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
			if (!system)
				throw std::runtime_error("no OpenGL without display: " + error);
			SetRenderSystem(system.release());
		}

		std::unique_ptr<CGraphicalMap> LoadMap() const
		{
			CGraphics* graphics = m_Application->GetGraphics();
			if (graphics == nullptr || !graphics->HasDevice())
				throw std::runtime_error("no graphics device");
			auto map = std::make_unique<CGraphicalMap>(*graphics, *CMap::GetInstance());
			if (!map->Load(nullptr))
				throw std::runtime_error(map->GetError());
			return map;
		}

		std::unique_ptr<stress_world::CStressGame> m_World;
		std::unique_ptr<CEngineApplication> m_Application;
		std::unique_ptr<CInGameIdler> m_Idler;
	};

	// Whole frames without drawing: commands, the clock at the top speed, the computer's turns.
	void RunInGameFrames(benchmark::State& state)
	{
		CInGameBench bench(false);
		const CDate start = CGameState::GetInstance()->GetDate();
		for (auto _ : state)
			bench.Idler().Frame(true);
		state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
		state.counters["game_hours"] = CGameState::GetInstance()->GetDate().GetHours() - start.GetHours();
	}

	// The render step alone: map colours, camera, map, scene and interface drawn and presented.
	void RunInGameRenderSteps(benchmark::State& state)
	{
		CInGameBench bench(true);
		for (auto _ : state)
			bench.Idler().RenderFrame();
		state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	}
}

BENCHMARK(RunInGameFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(RunInGameRenderSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_MAIN();
