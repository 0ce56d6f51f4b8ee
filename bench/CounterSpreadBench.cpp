// The map's counters spread apart on a 1920 x 1080 screen: 300, 1,000 and 2,000 counters of 64 x 32 at random points,
// with a city's icon for every three, made anew each frame (the counters' points changed) and kept (a still frame).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "maprender/CounterSpread.h"

namespace
{
	struct SCounterCrowd
	{
		std::vector<SRect> keptClear;
		std::vector<SRect> boxes;
		std::vector<uint8_t> counters;
	};

	SCounterCrowd MakeCrowd(int counters, unsigned seed)
	{
		std::mt19937 random(seed);
		std::uniform_int_distribution<int> x(-40, 1920);
		std::uniform_int_distribution<int> y(-20, 1080);
		SCounterCrowd crowd;
		crowd.keptClear = {SRect{1800, 200, 1840, 240}, SRect{1800, 260, 1840, 300}};
		for (int k = 0; k < counters; ++k)
		{
			const int left = x(random);
			const int top = y(random);
			crowd.boxes.push_back(SRect{left, top, left + 64, top + 32});
			crowd.counters.push_back(1);
			if (k % 3 == 0)
			{
				crowd.boxes.push_back(SRect{left + 10, top + 40, left + 90, top + 56});
				crowd.counters.push_back(0);
			}
		}
		return crowd;
	}

	// Two crowds in turn, so that every frame's spread is made anew.
	void BM_CounterSpreadMoving(benchmark::State& state)
	{
		const SCounterCrowd crowds[2] = {MakeCrowd(static_cast<int>(state.range(0)), 1), MakeCrowd(static_cast<int>(state.range(0)), 2)};
		CCounterSpread spread;
		int frame = 0;
		for (auto _ : state)
		{
			const SCounterCrowd& crowd = crowds[frame++ % 2];
			benchmark::DoNotOptimize(spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters).data());
		}
	}

	void BM_CounterSpreadStill(benchmark::State& state)
	{
		const SCounterCrowd crowd = MakeCrowd(static_cast<int>(state.range(0)), 1);
		CCounterSpread spread;
		for (auto _ : state)
			benchmark::DoNotOptimize(spread.Spread(crowd.keptClear, crowd.boxes, crowd.counters).data());
	}
}

BENCHMARK(BM_CounterSpreadMoving)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CounterSpreadStill)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
