// Game days per second of the sample world (data/) played headless as the program plays it: a game year from the
// first start date, seed 1453, with the computer players off ("ai=off") and with every country run by the computer.
// On every core and on one; pin the process (taskset) for a figure on fewer cores.

#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <benchmark/benchmark.h>
#include <physfs.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int DAYS_PER_YEAR = 365;

// The sample world loaded as start-up loads it, with a user folder of its own in the build folder.
class CSampleWorld
{
public:
	CSampleWorld()
	{
		const std::filesystem::path home = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "sample-bench-home";
		std::filesystem::create_directories(home);
		setenv("XDG_DATA_HOME", home.c_str(), 1);
		std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
		CVirtualFileSystem::Init(nullptr, "Bench");
		CVirtualFileSystem::Mount(nullptr, 0, "Bench", true, true);
		InitIds(0, 1);
		SetSystemInterface(new CPosixSystemInterface);
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		RegisterUnitCommands();
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
		LoadTextDatabase("localisation", "", 0, 1);
		LoadDefines();
		LoadGameDatabases();
		InitGameState();
		CMap* map = CMap::GetInstance();
		map->ClearTemplatePixels();
		map->LoadPositionsAndDistances(0);
		map->ReadSeasons();
	}
	~CSampleWorld()
	{
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		DestroySystemInterface();
		ShutdownIds();
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}
	CSampleWorld(const CSampleWorld&) = delete;
	CSampleWorld& operator=(const CSampleWorld&) = delete;

private:
	std::filesystem::path m_Previous = std::filesystem::current_path();
};

// Arguments: the computer players on (1) or off (0), and the worker threads (0: one a core).
void PlaySampleWorldYear(benchmark::State& state)
{
	const bool ai = state.range(0) != 0;
	const std::size_t threads =
		state.range(1) > 0 ? static_cast<std::size_t>(state.range(1)) : static_cast<std::size_t>(tbb::info::default_concurrency());
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	double checksum = 0.0;
	for (auto _ : state)
	{
		state.PauseTiming();
		{
			const CSampleWorld world;
			CHeadlessGame::SSettings settings;
			settings.seeded = true;
			settings.seed = 1453;
			settings.ai = ai;
			CHeadlessGame game;
			std::string error;
			if (!game.Start(settings, error))
				state.SkipWithError(error.c_str());
			CDate end = CGameState::GetInstance()->GetDate();
			end.AddMonths(12);
			state.ResumeTiming();
			game.PlayUntil(end);
			state.PauseTiming();
			std::vector<int32_t> sums;
			CGameState::GetInstance()->BuildChecksumList(sums);
			checksum = sums.empty() ? 0.0 : static_cast<double>(sums.front());
		}
		state.ResumeTiming();
	}
	state.counters["days_per_second"] =
		benchmark::Counter(static_cast<double>(state.iterations() * DAYS_PER_YEAR), benchmark::Counter::kIsRate);
	state.counters["threads"] = static_cast<double>(threads);
	// The state after the year, which runs on any number of threads and builds must agree on.
	state.counters["checksum"] = checksum;
}
}

BENCHMARK(PlaySampleWorldYear)
	->ArgNames({"ai", "threads"})
	->Args({0, 0})
	->Args({0, 1})
	->Args({1, 0})
	->Args({1, 1})
	->Iterations(3)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();

BENCHMARK_MAIN();
