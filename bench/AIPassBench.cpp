// Milliseconds per game day of the computer players' pass over the stress world (about 2,000 provinces, 150
// countries, every one run by the computer), on eight worker threads and on one. Only the pass is timed: the
// daily tick between passes runs outside the measurement.

#include "StressGame.h"

#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <cstddef>

namespace
{
	void RunStressWorldAIPass(benchmark::State& state)
	{
		const std::size_t threads = static_cast<std::size_t>(state.range(0));
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		const stress_world::CStressGame world(true);
		CSession session(CGameInfo("bench", "", 0, "game", 0, BASIC_TYPE_LOCAL));
		CNullIdlerServices idler(&session);
		CGameState& game = *CGameState::GetInstance();
		game.SetIdler(&idler);
		game.StartAI();
		for (auto _ : state)
		{
			state.PauseTiming();
			game.HourlyTick(game.GetChecksumList(), true);
			state.ResumeTiming();
			while (game.GetAIPassPosition() < 0 || !game.IsAIPassComplete())
				game.RunAIPass();
			state.PauseTiming();
			session.Update();
			state.ResumeTiming();
		}
		state.counters["controllers"] = static_cast<double>(game.GetAIControllers().size());
		state.counters["threads"] = static_cast<double>(threads);
		game.Reset();
		game.SetIdler(nullptr);
	}
}

BENCHMARK(RunStressWorldAIPass)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
