// Save and load times of the stress world: at its start and twenty computer-run years on (the late-game save that
// tools/latesave writes). Its map (about 2,000 provinces) from the map generator, its 150
// countries from tools/make_countries.py, the rest of the data from the sample world. Each run writes the
// running game as a saved game's text, or loads that text back whole (checked, then read in). The memory of a
// load is measured on a save of 200 MB, and a save of 300 MB is refused. The late game's state checksum is timed too.

#include "LargeSave.h"
#include "StressGame.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "military/Unit.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
	void SetCounters(benchmark::State& state, const std::string& text)
	{
		const CGameState& game = *CGameState::GetInstance();
		state.counters["provinces"] = static_cast<double>(game.GetProvinces().size() - 1);
		state.counters["countries"] = game.GetNumCountries() - 1;
		state.counters["save_kB"] = static_cast<double>(text.size()) / 1024.0;
		state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
	}

	void SaveStressWorld(benchmark::State& state)
	{
		const stress_world::CStressGame game(false);
		std::string text;
		for (auto _ : state)
		{
			text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
			benchmark::DoNotOptimize(text.data());
		}
		SetCounters(state, text);
	}

	void LoadStressWorld(benchmark::State& state)
	{
		const stress_world::CStressGame game(false);
		const std::string text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
		for (auto _ : state)
		{
			std::string error;
			if (!CGameState::GetInstance()->LoadSaveGame(text, "stress.vrn", error))
				state.SkipWithError(error.c_str());
		}
		SetCounters(state, text);
	}

	constexpr double MB = 1000.0 * 1000.0;

	// A figure of the process's memory from /proc/self/status ("VmRSS", "VmHWM"), in bytes.
	double MemoryFigure(const std::string& name)
	{
		std::ifstream status("/proc/self/status");
		for (std::string line; std::getline(status, line);)
		{
			if (line.rfind(name + ":", 0) == 0)
				return std::stod(line.substr(name.size() + 1)) * 1024.0;
		}
		return 0.0;
	}

	// The peak from now on starts at the memory in use.
	void ResetPeakMemory()
	{
		std::ofstream("/proc/self/clear_refs") << "5";
	}

	// Writes the stress world's game, its armies repeated up to that many bytes, as a save of the stress
	// world's folder; the save's name.
	std::string WriteLargeSave(const std::string& name, std::size_t bytes)
	{
		const std::filesystem::path folder = stress_world::StressFolder() / "save games";
		std::filesystem::create_directories(folder);
		const std::string text = large_save::Enlarged(CSaveGameFiles::WriteText(*CGameState::GetInstance()), bytes);
		std::ofstream(folder / (name + CSaveGameFiles::EXTENSION), std::ios::binary) << text;
		return name;
	}

	// Loads a save of 200 MB from its file. Printed: the file's size, the memory in use before and after the
	// load and at its peak, and the load's own memory beside the game (the peak over the larger of before and
	// after) for each byte of the file, which must stay under 1.5.
	void LoadLargeSave(benchmark::State& state)
	{
		const stress_world::CStressGame game(true);
		const std::string name = WriteLargeSave("large", static_cast<std::size_t>(200 * MB));
		const double fileBytes = static_cast<double>(std::filesystem::file_size(stress_world::StressFolder() / "save games" / "large.vrn"));
		double before = 0.0;
		double after = 0.0;
		double peak = 0.0;
		for (auto _ : state)
		{
			before = MemoryFigure("VmRSS");
			ResetPeakMemory();
			std::string error;
			if (!CGameState::GetInstance()->LoadSaveGameFromFile(name, error))
				state.SkipWithError(error.c_str());
			peak = MemoryFigure("VmHWM");
			after = MemoryFigure("VmRSS");
		}
		state.counters["file_MB"] = fileBytes / MB;
		state.counters["before_MB"] = before / MB;
		state.counters["after_MB"] = after / MB;
		state.counters["peak_MB"] = peak / MB;
		state.counters["load_per_file_byte"] = (peak - std::max(before, after)) / fileBytes;
	}

	// The save of the stress world twenty computer-run years on; tools/latesave writes it the first time.
	std::filesystem::path LateSavePath()
	{
		const std::filesystem::path path = stress_world::StressFolder() / "save games" / "late.vrn";
		if (!std::filesystem::exists(path) && std::system("'" LATE_SAVE_TOOL "' > /dev/null") != 0)
			throw std::runtime_error("the late-game save could not be written");
		return path;
	}

	void SetLateCounters(benchmark::State& state, const std::filesystem::path& path)
	{
		state.counters["save_MB"] = static_cast<double>(std::filesystem::file_size(path)) / MB;
		std::size_t units = 0;
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			for (const CUnit* unit : country->GetUnits())
				units += unit != nullptr ? 1 : 0;
		}
		state.counters["units"] = static_cast<double>(units);
	}

	// Saving the late game: its text written and the file written to disc.
	void SaveLateStressGame(benchmark::State& state)
	{
		const std::filesystem::path late = LateSavePath();
		const stress_world::CStressGame game(true);
		std::string error;
		if (!CGameState::GetInstance()->LoadSaveGameFromFile("late", error))
			state.SkipWithError(error.c_str());
		const std::filesystem::path path = late.parent_path() / "late_saved_again.vrn";
		for (auto _ : state)
		{
			std::ofstream file(path, std::ios::binary);
			file << CSaveGameFiles::WriteText(*CGameState::GetInstance());
			if (!file.flush())
				state.SkipWithError("the save could not be written");
		}
		SetLateCounters(state, late);
	}

	// Loading the late game from its file, checked and read in whole.
	void LoadLateStressGame(benchmark::State& state)
	{
		const std::filesystem::path late = LateSavePath();
		const stress_world::CStressGame game(true);
		for (auto _ : state)
		{
			std::string error;
			if (!CGameState::GetInstance()->LoadSaveGameFromFile("late", error))
				state.SkipWithError(error.c_str());
		}
		SetLateCounters(state, late);
	}

	// The state's checksum of the late game, which every day of a long game takes, on one thread.
	void SumLateStressGame(benchmark::State& state)
	{
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, 1);
		const std::filesystem::path late = LateSavePath();
		const stress_world::CStressGame game(true);
		std::string error;
		if (!CGameState::GetInstance()->LoadSaveGameFromFile("late", error))
			state.SkipWithError(error.c_str());
		std::vector<int32_t> checksums;
		for (auto _ : state)
		{
			CGameState::GetInstance()->BuildChecksumList(checksums);
			benchmark::DoNotOptimize(checksums.data());
		}
		SetLateCounters(state, late);
		// Builds that sum the same state alike print the same label.
		state.SetLabel("checksum " + std::to_string(checksums.empty() ? 0 : checksums.front()));
	}

	// A save of 300 MB is refused before it is read; the label is the message.
	void RefuseOversizedSave(benchmark::State& state)
	{
		const stress_world::CStressGame game(false);
		const std::filesystem::path folder = stress_world::StressFolder() / "save games";
		std::filesystem::create_directories(folder);
		std::ofstream(folder / "oversized.vrn").close();
		std::filesystem::resize_file(folder / "oversized.vrn", static_cast<std::uintmax_t>(300 * MB));
		std::string error;
		for (auto _ : state)
		{
			if (CGameState::GetInstance()->LoadSaveGameFromFile("oversized", error))
				state.SkipWithError("a save of 300 MB loaded");
		}
		state.SetLabel(error);
	}
}

BENCHMARK(SaveStressWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStressWorld)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLateStressGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadLateStressGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SumLateStressGame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadLargeSave)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RefuseOversizedSave)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
