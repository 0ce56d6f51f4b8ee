// The event manager on the stress world (about 2,000 provinces and 150 countries, the sample world's events): the
// time of a monthly rebuild of every candidate list and of a daily pulse, on a country day and on a province day.

#include "StressGame.h"

#include "effects/EventManager.h"
#include "gamestate/GameState.h"

#include <benchmark/benchmark.h>

namespace
{
	void RefreshCandidates(benchmark::State& state)
	{
		const stress_world::CStressGame world(true);
		CEventManager& manager = *CEventManager::GetInstance();
		for (auto _ : state)
			manager.RefreshCandidates();
		state.counters["provinces"] = static_cast<double>(CGameState::GetInstance()->GetProvinces().size() - 1);
	}

	// Two pulses, a country day and a province day, with the candidates of a refresh.
	void DailyPulse(benchmark::State& state)
	{
		const stress_world::CStressGame world(true);
		CGameState& game = *CGameState::GetInstance();
		CEventManager& manager = *CEventManager::GetInstance();
		manager.RefreshCandidates();
		const CDate start = game.GetDate();
		for (auto _ : state)
		{
			for (int day = 0; day < 2; ++day)
			{
				CDate date = start;
				date.AddHours(day * CDate::HOURS_PER_DAY);
				game.SetDate(date);
				manager.DailyPulse();
			}
		}
		game.SetDate(start);
		state.counters["pulses_per_second"] =
			benchmark::Counter(static_cast<double>(state.iterations() * 2), benchmark::Counter::kIsRate);
	}
}

BENCHMARK(RefreshCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(DailyPulse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
