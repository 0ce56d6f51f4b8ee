// Searches per second of the path search between random pairs of land provinces of the stress world, on one
// thread and on several at once (each thread keeps its own search tables).

#include "StressWorld.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/PathSearch.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
	// The map loaded once for every benchmark and thread, with a country of no tag that may enter every province.
	class CPathSearchWorld
	{
	public:
		CPathSearchWorld()
		{
			m_Map = CMap::CreateMap();
			m_Map->InitMapLogic();
			CGameState::GetInstance()->SetProvinces(m_Map->GetProvinces());
			for (CProvince* province : m_Map->GetProvinces())
			{
				if (province != nullptr && province->GetId() != 0 && province->GetTemplate() != nullptr &&
					province->GetTemplate()->IsLand() && !province->GetTemplate()->IsImpassable())
					m_Land.push_back(province);
			}
		}

		~CPathSearchWorld()
		{
			CGameState::DestroyInstance();
			CMap::DestroyMap();
		}

		CPathSearchWorld(const CPathSearchWorld&) = delete;
		CPathSearchWorld& operator=(const CPathSearchWorld&) = delete;

		const std::vector<CProvince*>& GetLand() const { return m_Land; }
		const CCountry& GetCountry() const { return m_Country; }

	private:
		CStressWorld m_Files;
		CMap* m_Map = nullptr;
		std::vector<CProvince*> m_Land;
		CCountry m_Country{CCountryTag()};
	};

	CPathSearchWorld& World()
	{
		static CPathSearchWorld world;
		return world;
	}

	void BM_StressWorldPathSearch(benchmark::State& state)
	{
		const CPathSearchWorld& world = World();
		const std::vector<CProvince*>& land = world.GetLand();
		if (land.size() < 2)
		{
			state.SkipWithError("the stress world has no land");
			return;
		}
		// Every thread draws its own pairs, the same on every run.
		std::uint32_t seed = 12345u + static_cast<std::uint32_t>(state.thread_index()) * 7919u;
		const auto next = [&seed, &land] {
			seed = seed * 1664525u + 1013904223u;
			return land[(seed >> 8) % land.size()];
		};
		std::int64_t found = 0;
		CList<int> path;
		for (auto _ : state)
		{
			path.ListClear();
			found += FindLandPathForCountry(world.GetCountry(), next(), next(), path, false) ? 1 : 0;
			benchmark::DoNotOptimize(path);
		}
		state.counters["searches"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
		state.counters["found"] = static_cast<double>(found);
	}
}

BENCHMARK(BM_StressWorldPathSearch)->Unit(benchmark::kMicrosecond)->Threads(1)->Threads(4)->UseRealTime();
