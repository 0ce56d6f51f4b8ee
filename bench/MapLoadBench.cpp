// Start-up time of the map: the stress world of about 2,000 provinces on 2048 x 1024 pixels, read and built
// from its default.map as start-up does.

#include "StressWorld.h"
#include "map/Map.h"

#include <benchmark/benchmark.h>

namespace
{
	void BM_LoadStressWorldMap(benchmark::State& state)
	{
		const CStressWorld world;
		int provinces = 0;
		for (auto _ : state)
		{
			CMap* map = CMap::CreateMap();
			map->InitMapLogic();
			provinces = map->GetNumProvinces();
			CMap::DestroyMap();
		}
		state.counters["provinces"] = provinces;
	}
}

BENCHMARK(BM_LoadStressWorldMap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
