// Game days per second of the stress world (about 2,000 provinces from the map generator, 150 countries from
// tools/make_countries.py, the rest of the data from the sample world) without the computer player, on every core
// and on one. Until history hands out the land, the land provinces go to the countries in id order, a run each.

#include "MapGenerator.h"
#include "application/GameDatabases.h"
#include "core/SynchedRandom.h"
#include "core/VirtualFileSystem.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <benchmark/benchmark.h>
#include <physfs.h>
#include <tbb/global_control.h>
#include <tbb/info.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
	constexpr int STRESS_COUNTRIES = 150;
	// Each measured run plays a month.
	constexpr int DAYS_PER_RUN = 30;

	// The stress world's folder in the build folder, written the first time.
	std::filesystem::path StressFolder()
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-days";
		if (!std::filesystem::exists(folder / "map" / "city_connections.txt"))
			GenerateWorldMap(SMapSettings::Stress(), folder.string());
		if (!std::filesystem::exists(folder / "common" / "countries.txt"))
		{
			const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_countries.py' --stress " +
				std::to_string(STRESS_COUNTRIES) + " '" + folder.string() + "' > /dev/null";
			if (std::system(command.c_str()) != 0)
				throw std::runtime_error("the stress world's countries could not be written");
		}
		return folder;
	}

	// The stress world loaded as start-up loads it, a new game on it, and its land dealt to the countries.
	class CStressGame
	{
	public:
		CStressGame()
		{
			const std::string stress = StressFolder().string();
			std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
			const char* folders[] = {stress.c_str()};
			CVirtualFileSystem::Init(nullptr, nullptr);
			CVirtualFileSystem::Mount(folders, 1, nullptr, true, true);
			InitIds(0, 1);
			CSettings::GetInstance()->GetGui().SetLanguage(1);
			LoadTextDatabase("localisation", "", 0, 1);
			LoadDefines();
			LoadGameDatabases();
			InitGameState();
			SetSynchedRandomSeed(1805);
			ReseedSynchedRandom();
			DealProvinces();
			CGameState::GetInstance()->MonthlyUpdate(false);
		}
		~CStressGame()
		{
			CGameState::DestroyInstance();
			DestroyGameDatabases();
			SetTextDatabase(nullptr);
			ShutdownIds();
			PHYSFS_deinit();
			std::filesystem::current_path(m_Previous);
		}
		CStressGame(const CStressGame&) = delete;
		CStressGame& operator=(const CStressGame&) = delete;

	private:
		// Every land province, in id order, goes to the countries other than the placeholder and the rebels in
		// turn, a run of provinces each.
		static void DealProvinces()
		{
			CGameState& game = *CGameState::GetInstance();
			std::vector<CCountryTag> owners;
			for (const CCountry* country : game.GetCountries())
			{
				if (country->GetTag().IsValid() && !country->GetTag().IsRebel())
					owners.push_back(country->GetTag());
			}
			std::vector<CProvince*> land;
			for (CProvince* province : game.GetProvinces())
			{
				if (province != nullptr && province->GetId() > 0 && province->GetTemplate()->IsLand())
					land.push_back(province);
			}
			for (std::size_t i = 0; i < land.size(); ++i)
				land[i]->ChangeOwner(owners[i * owners.size() / land.size()], game.GetDate(), false);
		}

		std::filesystem::path m_Previous = std::filesystem::current_path();
	};

	// Plays the stress world a month at a time on the worker threads the argument gives (0: one a core).
	void PlayStressWorldDays(benchmark::State& state)
	{
		const std::size_t threads =
			state.range(0) > 0 ? static_cast<std::size_t>(state.range(0)) : static_cast<std::size_t>(tbb::info::default_concurrency());
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		const CStressGame world;
		CGameState& game = *CGameState::GetInstance();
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
	}
}

BENCHMARK(PlayStressWorldDays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
