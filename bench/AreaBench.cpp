// Supply-area times of the stress world (about 2,000 provinces from the map generator, 150 countries from
// tools/make_countries.py): building every area at game start, and rebuilding the area groups after control
// changed.

#include "StressGame.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Area.h"

#include <benchmark/benchmark.h>

namespace
{
	double CountAreas()
	{
		double areas = 0;
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
			areas += static_cast<double>(country->GetAreas().size());
		return areas;
	}

	void BuildStressWorldAreas(benchmark::State& state)
	{
		const stress_world::CStressGame world(true);
		for (auto _ : state)
			BuildAllAreas();
		state.counters["areas"] = CountAreas();
		state.counters["provinces"] = static_cast<double>(CGameState::GetInstance()->GetProvinces().size() - 1);
		DestroyAllAreas();
	}

	void RebuildStressWorldAreaGroups(benchmark::State& state)
	{
		const stress_world::CStressGame world(true);
		BuildAllAreas();
		for (auto _ : state)
		{
			MarkAreasDirty();
			UpdateAreasIfDirty();
		}
		state.counters["areas"] = CountAreas();
		DestroyAllAreas();
	}
}

BENCHMARK(BuildStressWorldAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildStressWorldAreaGroups)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
