// Start-up time of the map: the stress world of about 2,000 provinces on 2048 x 1024 pixels, written
// by the map generator into the build folder, read and built from its default.map as start-up does.

#include "MapGenerator.h"
#include "core/VirtualFileSystem.h"
#include "map/Map.h"
#include "rules/ModifierKey.h"

#include <benchmark/benchmark.h>
#include <physfs.h>

#include <filesystem>

namespace
{
	void BM_LoadStressWorldMap(benchmark::State& state)
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-bench";
		if (!std::filesystem::exists(folder / "map" / "default.map"))
			GenerateWorldMap(SMapSettings::Stress(), folder.string());
		const std::filesystem::path previous = std::filesystem::current_path();
		std::filesystem::current_path(folder);
		CVirtualFileSystem::Init(nullptr, nullptr);
		CVirtualFileSystem::Mount(nullptr, 0, nullptr, true, true);
		BuildModifierKeys();
		int provinces = 0;
		for (auto _ : state)
		{
			CMap* map = CMap::CreateMap();
			map->InitMapLogic();
			provinces = map->GetNumProvinces();
			CMap::DestroyMap();
		}
		state.counters["provinces"] = provinces;
		DestroyModifierKeys();
		PHYSFS_deinit();
		std::filesystem::current_path(previous);
	}
}

BENCHMARK(BM_LoadStressWorldMap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
