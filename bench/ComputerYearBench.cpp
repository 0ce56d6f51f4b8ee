// Game days per second of the stress world (about 2,000 provinces, 150 countries with their brigades, history and
// starting armies) with every country run by the computer, from its start to one game year later: each day is the
// daily tick, the computer players' whole pass and the commands they sent. A single-player game (a local session)
// builds no state checksum; the second argument adds the one a multiplayer game builds every day. On every core and
// on one.

#include "StressGame.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "military/Unit.h"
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
constexpr int DAYS_PER_YEAR = 365;

// The state's checksum after the year, which runs on any number of threads and builds must agree on.
double FinalChecksum(CGameState& game)
{
	std::vector<int32_t> sums;
	game.BuildChecksumList(sums);
	return sums.empty() ? 0.0 : static_cast<double>(sums.front());
}

void PlayStressWorldComputerYear(benchmark::State& state)
{
	const std::size_t threads =
		state.range(0) > 0 ? static_cast<std::size_t>(state.range(0)) : static_cast<std::size_t>(tbb::info::default_concurrency());
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const bool compared = state.range(1) != 0;
	std::vector<int32_t> sums;
	std::size_t controllers = 0;
	std::size_t armies = 0;
	double checksum = 0.0;
	for (auto _ : state)
	{
		state.PauseTiming();
		{
			const stress_world::CStressGame world(true);
			CSession session(CGameInfo("bench", "", 0, "game", 0, BASIC_TYPE_LOCAL));
			CNullIdlerServices idler(&session);
			CGameState& game = *CGameState::GetInstance();
			game.SetIdler(&idler);
			game.StartAI();
			controllers = game.GetAIControllers().size();
			state.ResumeTiming();
			for (int day = 0; day < DAYS_PER_YEAR; ++day)
			{
				game.HourlyTick(game.GetChecksumList(), true);
				if (compared)
					game.BuildChecksumList(sums);
				while (game.GetAIPassPosition() < 0 || !game.IsAIPassComplete())
					game.RunAIPass();
				session.Update();
			}
			state.PauseTiming();
			checksum = FinalChecksum(game);
			armies = 0;
			for (const CCountry* country : game.GetCountries())
			{
				for (const CUnit* unit : country->GetUnits())
					armies += unit->IsArmy() ? 1 : 0;
			}
			game.Reset();
			game.SetIdler(nullptr);
		}
		state.ResumeTiming();
	}
	state.counters["days_per_second"] =
		benchmark::Counter(static_cast<double>(state.iterations() * DAYS_PER_YEAR), benchmark::Counter::kIsRate);
	state.counters["controllers"] = static_cast<double>(controllers);
	state.counters["armies_at_end"] = static_cast<double>(armies);
	state.counters["threads"] = static_cast<double>(threads);
	state.counters["checksummed"] = compared ? 1.0 : 0.0;
	state.counters["checksum"] = checksum;
}
}

// A game year is long: one each.
BENCHMARK(PlayStressWorldComputerYear)
	->Args({0, 0})
	->Args({1, 0})
	->Args({0, 1})
	->Args({1, 1})
	->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
