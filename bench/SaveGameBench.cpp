// Save and load times of the stress world: its map (about 2,000 provinces) from the map generator, its 150
// countries from tools/make_countries.py, the rest of the data from the sample world. Each run writes the
// running game as a saved game's text, or loads that text back whole (checked, then read in).

#include "StressGame.h"

#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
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
		const stress_world::CStressGame game(false);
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
		const stress_world::CStressGame game(false);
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
