// Game days per second of the stress world (about 2,000 provinces from the map generator, 150 countries from
// tools/make_countries.py, the rest of the data from the sample world) without the computer player, on every core
// and on one, as a single-player game plays them (a local session: no state checksum); and the time the state's
// checksum takes, which a multiplayer game adds to every day.

#include "StressGame.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
	// Each measured run plays a month.
	constexpr int DAYS_PER_RUN = 30;

	// Plays the stress world a month at a time on the worker threads the argument gives (0: one a core).
	void PlayStressWorldDays(benchmark::State& state)
	{
		const std::size_t threads =
			state.range(0) > 0 ? static_cast<std::size_t>(state.range(0)) : static_cast<std::size_t>(tbb::info::default_concurrency());
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		const stress_world::CStressGame world(true);
		CSession session(CGameInfo("bench", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		CNullIdlerServices idler(&session);
		CGameState& game = *CGameState::GetInstance();
		game.SetIdler(&idler);
		for (auto _ : state)
		{
			for (int day = 0; day < DAYS_PER_RUN; ++day)
			{
				// As provinces changing hands would: every country's figures are due for the parallel pass.
				for (CCountry* country : game.GetCountries())
					country->SetCachedDataDirty();
				game.HourlyTick(game.GetChecksumList(), true);
			}
		}
		state.counters["days_per_second"] =
			benchmark::Counter(static_cast<double>(state.iterations() * DAYS_PER_RUN), benchmark::Counter::kIsRate);
		state.counters["provinces"] = static_cast<double>(game.GetProvinces().size() - 1);
		state.counters["countries"] = game.GetNumCountries() - 1;
		state.counters["threads"] = static_cast<double>(threads);
		game.SetIdler(nullptr);
	}

	// The state's checksum of the stress world at its start, which every day of a multiplayer game takes, on the worker threads the
	// argument gives.
	void SumStressWorldState(benchmark::State& state)
	{
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(state.range(0)));
		const stress_world::CStressGame world(true);
		const CGameState& game = *CGameState::GetInstance();
		std::vector<int32_t> checksums;
		for (auto _ : state)
		{
			game.BuildChecksumList(checksums);
			benchmark::DoNotOptimize(checksums.data());
		}
		state.counters["threads"] = static_cast<double>(state.range(0));
	}
}

BENCHMARK(PlayStressWorldDays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SumStressWorldState)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
