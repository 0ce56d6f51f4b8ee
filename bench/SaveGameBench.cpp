// Save and load times of the stress world: its map (about 2,000 provinces) from the map generator, its 150
// countries from tools/make_countries.py, the rest of the data from the sample world. Each run writes the
// running game as a saved game's text, or loads that text back whole (checked, then read in).

#include "MapGenerator.h"
#include "application/GameDatabases.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <benchmark/benchmark.h>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
	constexpr int STRESS_COUNTRIES = 150;

	// The stress world's folder in the build folder, written the first time.
	std::filesystem::path StressFolder()
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-save";
		if (!std::filesystem::exists(folder / "map" / "city_connections.txt"))
			GenerateWorldMap(SMapSettings::Stress(), folder.string());
		if (!std::filesystem::exists(folder / "common" / "countries.txt"))
		{
			const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_countries.py' --stress " +
										std::to_string(STRESS_COUNTRIES) + " '" + folder.string() + "'";
			if (std::system(command.c_str()) != 0)
				throw std::runtime_error("the stress world's countries could not be written");
		}
		return folder;
	}

	// The sample world's data with the stress world's map and countries over it, loaded as start-up loads
	// it, with a new game on it.
	class CStressGame
	{
	public:
		CStressGame()
		{
			const std::string stress = StressFolder().string();
			std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
			const char* folders[] = {stress.c_str()};
			CVirtualFileSystem::Init(nullptr, nullptr);
			CVirtualFileSystem::Mount(folders, 1, nullptr, true, true);
			CSettings::GetInstance()->GetGui().SetLanguage(1);
			LoadTextDatabase("localisation", "", 0, 1);
			LoadDefines();
			LoadGameDatabases();
			InitGameState();
		}
		~CStressGame()
		{
			CGameState::DestroyInstance();
			DestroyGameDatabases();
			SetTextDatabase(nullptr);
			PHYSFS_deinit();
			std::filesystem::current_path(m_Previous);
		}
		CStressGame(const CStressGame&) = delete;
		CStressGame& operator=(const CStressGame&) = delete;

	private:
		std::filesystem::path m_Previous = std::filesystem::current_path();
	};

	void SetCounters(benchmark::State& state, const std::string& text)
	{
		const CGameState& game = *CGameState::GetInstance();
		state.counters["provinces"] = static_cast<double>(game.GetProvinces().size() - 1);
		state.counters["countries"] = game.GetNumCountries() - 1;
		state.counters["save_kB"] = static_cast<double>(text.size()) / 1024.0;
		state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
	}

	void SaveStressWorld(benchmark::State& state)
	{
		const CStressGame game;
		std::string text;
		for (auto _ : state)
		{
			text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
			benchmark::DoNotOptimize(text.data());
		}
		SetCounters(state, text);
	}

	void LoadStressWorld(benchmark::State& state)
	{
		const CStressGame game;
		const std::string text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
		for (auto _ : state)
		{
			std::string error;
			if (!CGameState::GetInstance()->LoadSaveGame(text, "stress.vrn", error))
				state.SkipWithError(error.c_str());
		}
		SetCounters(state, text);
	}
}

BENCHMARK(SaveStressWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStressWorld)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
