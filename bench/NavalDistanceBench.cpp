// Time of the naval distance search over the stress world's sea network, which a start without a fitting cache
// file spends: every sea zone and every port to every other.

#include "StressWorld.h"
#include "map/Map.h"
#include "map/NavalDistanceTable.h"

#include <benchmark/benchmark.h>

namespace
{
	void BM_ComputeStressWorldNavalDistances(benchmark::State& state)
	{
		const CStressWorld world;
		CMap* map = CMap::CreateMap();
		map->InitMapLogic();
		map->ReadPositions();
		CNavalDistanceTable table;
		for (auto _ : state)
			table.Compute(*map);
		state.counters["sea_indices"] = map->GetSeaIndexCount();
		CMap::DestroyMap();
	}
}

BENCHMARK(BM_ComputeStressWorldNavalDistances)->Unit(benchmark::kMillisecond);
