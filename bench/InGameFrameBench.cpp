// Frames of the in-game screen and of the front end on the sample world (data/) and on the stress world (about 2,000
// provinces, 150 countries, every one run by the computer, laid over the sample world), at 1920 x 1080 and 1024 x 768:
// - frames a second on Mesa's software rasteriser (EGL, no display) with every map effect on, and with the post
//   effects, the bloom and the sky off, with the processor time all threads spent on a frame (the rasteriser's
//   included), which a busy machine moves less than the frames a second;
// - frames a second of the in-game screen with every map effect on and the models' shadows on, of a still view and of
//   a moving camera (panning across the map while zooming in and out), beside the still view's;
// - draw calls and texture binds of a frame, counted on the recording device;
// - the processor's time of a frame on the null device, which draws nothing;
// - the seconds from the screen's start-up (the world's data read, the device and the map made) to its first frame;
// - frames a second of the in-game screen at the top speed with every map effect on (a game hour each frame), beside
//   the rate at the slowest speed, and the frames a game day takes there;
// - the frame of the stress world without drawing at the top speed (each frame one game hour and a fifth of the
//   computer's turns).
// Each screen's game is set up anew, as the front end sets one up, and is shown at its start view.

#include "StressGame.h"

#include "application/EngineApplication.h"
#include "application/GameDatabases.h"
#include "application/GameApplication.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/FrontEndIdler.h"
#include "gamestate/GameCommands.h"
#include "core/VirtualFileSystem.h"
#include "graphics/CallLog.h"
#include "graphics/Graphics.h"
#include "graphics/NullRenderSystem.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderSystem.h"
#include "map/Map.h"
#include "maprender/GameGuiManager.h"
#include "maprender/GraphicalMap.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/GlRenderSystem.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <epoxy/gl.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace
{
	enum EBenchWorld
	{
		BENCH_SAMPLE,
		BENCH_STRESS,
	};

	enum EBenchDevice
	{
		// OpenGL on the software rasteriser.
		BENCH_SOFTWARE,
		// Every call written into a log and counted.
		BENCH_RECORDING,
		// Nothing drawn: the processor's work alone.
		BENCH_NULL,
	};

	// Frames drawn before any is measured, and for at least that long: the first ones build what later frames keep,
	// and the camera glides to the start view at first.
	constexpr int WARM_UP_FRAMES = 5;
	constexpr double WARM_UP_SECONDS = 3.0;
	// Frames measured, as a frame script of two seconds at thirty frames a second.
	constexpr int MEASURED_FRAMES = 60;

	// Every switch of the map's drawing on, or the full-screen passes (post effects, bloom, sky) off.
	void SetMapEffects(bool postEffects)
	{
		CMapRenderingOptions& options = CSettings::GetInstance()->GetMapRenderingOptions();
		for (int which = 0; which < DRAW_SWITCH_COUNT; ++which)
			options.SetDraw(static_cast<EMapDrawSwitch>(which), true);
		for (EMapDrawSwitch which : {DRAW_POSTFX, DRAW_BLOOM, DRAW_SKY})
			options.SetDraw(which, postEffects);
	}

	void InstallRenderSystem(EBenchDevice device)
	{
		if (device == BENCH_RECORDING)
		{
			SetRenderSystem(new CRecordingRenderSystem());
			return;
		}
		if (device == BENCH_NULL)
		{
			SetRenderSystem(new CNullRenderSystem());
			return;
		}
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		setenv("GALLIUM_DRIVER", "llvmpipe", 1);
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			throw std::runtime_error("no OpenGL without display: " + error);
		SetRenderSystem(system.release());
	}

	// The sample world's data mounted and its databases read, as start-up reads them, with a new game on it.
	class CSampleBenchGame
	{
	public:
		CSampleBenchGame()
		{
			std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
			CVirtualFileSystem::Init(nullptr, nullptr);
			CVirtualFileSystem::Mount(nullptr, 0, nullptr, true, true);
			CSettings::GetInstance()->GetGui().SetLanguage(1);
			LoadTextDatabase("localisation", "", 0, 1);
			LoadDefines();
			LoadGameDatabases();
			InitGameState();
		}
		~CSampleBenchGame()
		{
			CGameState::DestroyInstance();
			DestroyGameDatabases();
			SetTextDatabase(nullptr);
			PHYSFS_deinit();
			std::filesystem::current_path(m_Previous);
		}
		CSampleBenchGame(const CSampleBenchGame&) = delete;
		CSampleBenchGame& operator=(const CSampleBenchGame&) = delete;

	private:
		std::filesystem::path m_Previous = std::filesystem::current_path();
	};

	// The world's data mounted and its databases read, as start-up reads them.
	class CBenchWorld
	{
	public:
		explicit CBenchWorld(EBenchWorld world)
		{
			const std::filesystem::path home = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "ingame-bench-home";
			std::filesystem::create_directories(home);
			setenv("XDG_DATA_HOME", home.c_str(), 1);
			CommandRegistryDeleteAll();
			RegisterGameCommands();
			RegisterUnitCommands();
			InitIds(0, 1);
			if (world == BENCH_STRESS)
				m_Stress = std::make_unique<stress_world::CStressGame>(false);
			else
				m_Sample = std::make_unique<CSampleBenchGame>();
			CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
		}
		~CBenchWorld()
		{
			m_Stress.reset();
			m_Sample.reset();
			ShutdownIds();
			CommandRegistryDeleteAll();
		}
		CBenchWorld(const CBenchWorld&) = delete;
		CBenchWorld& operator=(const CBenchWorld&) = delete;

	private:
		std::unique_ptr<stress_world::CStressGame> m_Stress;
		std::unique_ptr<CSampleBenchGame> m_Sample;
	};

	// The world's game in the in-game state of an application on the device, watched by a player of no country,
	// its map's graphics loaded as the program loads them.
	class CInGameScreen
	{
	public:
		CInGameScreen(EBenchWorld world, EBenchDevice device, int width, int height, bool drawing = true)
		{
			SetSystemInterface(new CPosixSystemInterface);
			SetSystemSettings(new CSettings);
			GetSystemSettings()->GetGraphics().SetFullScreen(false);
			GetSystemSettings()->GetGraphics().SetSize(width, height);
			m_World = std::make_unique<CBenchWorld>(world);
			SetMapEffects(true);
			if (drawing)
				InstallRenderSystem(device);
			m_Application = std::make_unique<CEngineApplication>(GetSystemInterface(), "Talvora");
			if (drawing)
				m_Application->CreateMainWindow();
			m_Application->SetSession(std::make_unique<CSession>(CGameInfo("bench", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
			CMap* map = CMap::GetInstance();
			map->ClearTemplatePixels();
			map->LoadPositionsAndDistances(0);
			map->ReadSeasons();
			CHeadlessGame::SSettings settings;
			settings.seeded = true;
			settings.seed = 1805;
			std::string error;
			if (!CInGameIdler::SetUpGame(*m_Application->GetSession(), settings, "Bench", "", error))
				throw std::runtime_error(error);
			CInGameIdler::SSetup setup;
			if (drawing)
				setup.map = LoadMap();
			setup.screenWidth = width;
			setup.screenHeight = height;
			m_Idler = std::make_unique<CInGameIdler>(*m_Application, std::move(setup));
			m_Idler->Init();
		}
		~CInGameScreen()
		{
			m_Idler.reset();
			m_Application.reset();
			DestroyRenderSystem();
			m_World.reset();
			SetSystemSettings(nullptr);
			DestroySystemInterface();
		}
		CInGameScreen(const CInGameScreen&) = delete;
		CInGameScreen& operator=(const CInGameScreen&) = delete;

		CInGameIdler& Idler() { return *m_Idler; }

	private:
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

		std::unique_ptr<CBenchWorld> m_World;
		std::unique_ptr<CEngineApplication> m_Application;
		std::unique_ptr<CInGameIdler> m_Idler;
	};

	// The front end of the world on the device: the program's application, the main menu slid in over the map.
	class CFrontEndScreen
	{
	public:
		CFrontEndScreen(EBenchWorld world, EBenchDevice device, int width, int height)
		{
			SetSystemInterface(new CPosixSystemInterface);
			SetSystemSettings(new CSettings);
			GetSystemSettings()->GetGraphics().SetFullScreen(false);
			GetSystemSettings()->GetGraphics().SetSize(width, height);
			m_World = std::make_unique<CBenchWorld>(world);
			SetMapEffects(true);
			InstallRenderSystem(device);
			CDialogWindowType::Install();
			m_Application = std::make_unique<CGameApplication>(GetSystemInterface());
			m_Application->CreateMainWindow();
			CMap* map = CMap::GetInstance();
			map->ClearTemplatePixels();
			map->LoadPositionsAndDistances(0);
			map->ReadSeasons();
			std::string error;
			std::unique_ptr<CGraphicalMap> graphical = m_Application->LoadGraphicalMap(error);
			if (!graphical)
				throw std::runtime_error("no map: " + error);
			m_Idler = std::make_unique<CFrontEndIdler>(*m_Application, std::move(graphical));
			m_Idler->Init();
		}
		~CFrontEndScreen()
		{
			m_Idler->Leave();
			m_Idler.reset();
			for (int number = 0; number < CFrontEndIdler::PANEL_COUNT; ++number)
				CFrontEndIdler::SetPanelMaker(number, nullptr);
			m_Application.reset();
			CGameGuiManager::SetDialogTypeMaker(nullptr);
			DestroyRenderSystem();
			m_World.reset();
			SetSystemSettings(nullptr);
			DestroySystemInterface();
		}
		CFrontEndScreen(const CFrontEndScreen&) = delete;
		CFrontEndScreen& operator=(const CFrontEndScreen&) = delete;

		CFrontEndIdler& Idler() { return *m_Idler; }

	private:
		std::unique_ptr<CBenchWorld> m_World;
		std::unique_ptr<CGameApplication> m_Application;
		std::unique_ptr<CFrontEndIdler> m_Idler;
	};

	template <class Screen>
	void WarmUp(Screen& screen)
	{
		const auto start = std::chrono::steady_clock::now();
		for (int frame = 0; frame < WARM_UP_FRAMES || std::chrono::steady_clock::now() - start < std::chrono::duration<double>(WARM_UP_SECONDS); ++frame)
			screen.Idler().Frame(true);
	}

	// The processor time of every thread of the process (the rasteriser's included).
	double ProcessorSeconds()
	{
		timespec now{};
		clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
		return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
	}

	// Seconds a frame over the measured frames, after the warm-up; on OpenGL the last frame's drawing is waited for.
	// The processor seconds a frame of all threads together, when asked for: a figure that a busy machine moves less.
	template <class Screen>
	double SecondsPerFrame(Screen& screen, bool software, double* processorSeconds = nullptr)
	{
		WarmUp(screen);
		if (software)
			glFinish();
		const auto start = std::chrono::steady_clock::now();
		const double processorStart = ProcessorSeconds();
		for (int frame = 0; frame < MEASURED_FRAMES; ++frame)
			screen.Idler().Frame(true);
		if (software)
			glFinish();
		const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
		if (processorSeconds != nullptr)
			*processorSeconds = (ProcessorSeconds() - processorStart) / MEASURED_FRAMES;
		return seconds.count() / MEASURED_FRAMES;
	}

	// The calls of one frame after the warm-up whose lines begin with one of the names.
	template <class Screen>
	int CountFrameCalls(Screen& screen, std::initializer_list<const char*> names)
	{
		WarmUp(screen);
		CCallLog& log = static_cast<CRecordingRenderSystem*>(GetRenderSystem())->GetCalls();
		log.Clear();
		screen.Idler().Frame(true);
		int calls = 0;
		for (const char* name : names)
			calls += log.Count(name);
		return calls;
	}

	// Seconds a frame while the camera pans across the middle of the map, from a tenth of its width to nine tenths, and
	// zooms out to 1.3 times its height, in to 0.7 times and back, a new view every frame; after the warm-up at the start
	// view.
	double MovingSecondsPerFrame(CInGameScreen& screen)
	{
		WarmUp(screen);
		CMapCamera& camera = screen.Idler().GetShownMap()->GetCamera();
		const SVector3 eye = camera.GetEye();
		const SVector3 target = camera.GetTarget();
		const auto width = static_cast<float>(CMap::GetInstance()->GetWidth());
		glFinish();
		const auto start = std::chrono::steady_clock::now();
		for (int frame = 0; frame < MEASURED_FRAMES; ++frame)
		{
			const float along = static_cast<float>(frame) / static_cast<float>(MEASURED_FRAMES - 1);
			const float zoom = 1.0f + 0.3f * std::sin(2.0f * 3.14159265f * along);
			camera.PlaceOver(SVector3{width * (0.1f + 0.8f * along), eye.y * zoom, target.z});
			screen.Idler().Frame(true);
		}
		glFinish();
		const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
		camera.PlaceOver(SVector3{target.x, eye.y, target.z});
		return seconds.count() / MEASURED_FRAMES;
	}

	// The models cast their shadows on the map, or not.
	void SetShadows(bool shadows)
	{
		CGraphics& graphics = *GetGraphics();
		graphics.GetSettings().SetShadows(shadows);
		if (shadows && graphics.GetShadowMap() == nullptr)
			graphics.CreateShadowMap();
		if (shadows && !graphics.HasModelShadows())
			throw std::runtime_error("no shadows on this device");
	}

	// Played hours from the first hour of the first day: only the hours 7 to 18 are played, twelve a day.
	int PlayedHours(const CDate& date)
	{
		const int hour = std::clamp(date.GetHourOfDay(), CGameState::FIRST_PLAYED_HOUR - 1, CGameState::LAST_PLAYED_HOUR);
		return date.GetHours() / CDate::HOURS_PER_DAY * CGameState::TICKS_PER_DAY + hour - CGameState::FIRST_PLAYED_HOUR;
	}

	// Everything printed for one screen: it is set up anew on each device.
	template <class Screen>
	void MeasureScreen(benchmark::State& state, EBenchWorld world, int width, int height)
	{
		for (auto _ : state)
		{
			double effects = 0.0;
			double plain = 0.0;
			double effectsProcessor = 0.0;
			double plainProcessor = 0.0;
			double firstFrame = 0.0;
			{
				const auto start = std::chrono::steady_clock::now();
				Screen screen(world, BENCH_SOFTWARE, width, height);
				screen.Idler().Frame(true);
				glFinish();
				firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
				effects = SecondsPerFrame(screen, true, &effectsProcessor);
				if constexpr (std::is_same_v<Screen, CInGameScreen>)
				{
					// The shadows of the same still view, before the game runs on and the camera moves.
					SetShadows(true);
					state.counters["fps_shadows"] = 1.0 / SecondsPerFrame(screen, true);
					SetShadows(false);
					CGameState* game = CGameState::GetInstance();
					game->SetSpeed(CGameState::MAX_SPEED);
					const int hours = PlayedHours(game->GetDate());
					const int frames = screen.Idler().GetRenderSteps();
					const double topSpeed = SecondsPerFrame(screen, true);
					const int played = PlayedHours(game->GetDate()) - hours;
					game->SetSpeed(CGameState::MIN_SPEED);
					state.counters["fps_top_speed"] = 1.0 / topSpeed;
					state.counters["top_speed_frames_a_day"] =
						static_cast<double>(CGameState::TICKS_PER_DAY * (screen.Idler().GetRenderSteps() - frames)) / std::max(played, 1);
				}
				SetMapEffects(false);
				plain = SecondsPerFrame(screen, true, &plainProcessor);
				if constexpr (std::is_same_v<Screen, CInGameScreen>)
				{
					SetMapEffects(true);
					state.counters["fps_moving"] = 1.0 / MovingSecondsPerFrame(screen);
					SetShadows(true);
					state.counters["fps_moving_shadows"] = 1.0 / MovingSecondsPerFrame(screen);
					SetShadows(false);
				}
			}
			int drawCalls = 0;
			int textureBinds = 0;
			{
				Screen screen(world, BENCH_RECORDING, width, height);
				drawCalls = CountFrameCalls(screen, {"DrawPrimitive", "DrawIndexedPrimitive"});
				// The same frame again, for the textures.
				textureBinds = CountFrameCalls(screen, {"SetTexture"});
			}
			double nullFrame = 0.0;
			{
				Screen screen(world, BENCH_NULL, width, height);
				nullFrame = SecondsPerFrame(screen, false);
			}
			state.SetIterationTime(effects);
			state.counters["fps_every_effect"] = 1.0 / effects;
			state.counters["fps_post_effects_off"] = 1.0 / plain;
			state.counters["cpu_ms_every_effect"] = 1000.0 * effectsProcessor;
			state.counters["cpu_ms_post_effects_off"] = 1000.0 * plainProcessor;
			state.counters["draw_calls"] = drawCalls;
			state.counters["texture_binds"] = textureBinds;
			state.counters["null_frame_ms"] = 1000.0 * nullFrame;
			state.counters["first_frame_s"] = firstFrame;
		}
	}

	void InGameSample1920(benchmark::State& state) { MeasureScreen<CInGameScreen>(state, BENCH_SAMPLE, 1920, 1080); }
	void InGameSample1024(benchmark::State& state) { MeasureScreen<CInGameScreen>(state, BENCH_SAMPLE, 1024, 768); }
	void InGameStress1920(benchmark::State& state) { MeasureScreen<CInGameScreen>(state, BENCH_STRESS, 1920, 1080); }
	void InGameStress1024(benchmark::State& state) { MeasureScreen<CInGameScreen>(state, BENCH_STRESS, 1024, 768); }
	void FrontEnd1920(benchmark::State& state) { MeasureScreen<CFrontEndScreen>(state, BENCH_SAMPLE, 1920, 1080); }
	void FrontEnd1024(benchmark::State& state) { MeasureScreen<CFrontEndScreen>(state, BENCH_SAMPLE, 1024, 768); }

	// Whole frames of the stress world without drawing: commands, the clock at the top speed, the computer's turns.
	void StressFramesWithoutDrawing(benchmark::State& state)
	{
		CInGameScreen screen(BENCH_STRESS, BENCH_NULL, 1024, 768, false);
		CGameState::GetInstance()->SetSpeed(CGameState::MAX_SPEED);
		const CDate start = CGameState::GetInstance()->GetDate();
		for (auto _ : state)
			screen.Idler().Frame(true);
		state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
		state.counters["game_hours"] = CGameState::GetInstance()->GetDate().GetHours() - start.GetHours();
	}
}

BENCHMARK(InGameSample1920)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(InGameSample1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(InGameStress1920)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(InGameStress1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(FrontEnd1920)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(FrontEnd1024)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(StressFramesWithoutDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK_MAIN();
