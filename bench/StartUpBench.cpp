// Start-up time of the program, from the process's start through the interface art and types, every database, the
// checksum and the map's set-up to the first main-loop state, as the program starts without a screen (the SDL
// dummy video driver: the interface is read with the null device), in a user folder of its own whose settings say
// the language was chosen. Two worlds: the sample world (data/), and the stress world (about 2,000 provinces and
// 150 countries from the generators in tools/) laid over the sample world, which gives it the interface, the
// localisation and the rest of the data it lacks. The first run of each world computes the map's naval distances
// into the user folder; the runs after it read them.

#include "FolderLinker.h"
#include "StressGame.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace
{
// Runs the program once in the folder and answers its exit status.
int RunProgramIn(const std::filesystem::path& dataFolder, const std::filesystem::path& home)
{
	const std::string command = "cd '" + dataFolder.string() + "' && exec env XDG_DATA_HOME='" + home.string() +
		"' SDL_VIDEODRIVER=dummy " TALVORA_EXE " user=Bench > /dev/null 2>&1";
	const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
	pid_t program = -1;
	if (posix_spawn(&program, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
		throw std::runtime_error("the program could not be started");
	int status = 0;
	waitpid(program, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's folder for the stress world: the sample world's files, the stress world's over them, laid anew on
// every run of the benchmark so that it follows both.
std::filesystem::path StressProgramFolder()
{
	const std::filesystem::path stress = stress_world::StressFolder();
	const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "startup-bench-stress";
	std::filesystem::remove_all(folder);
	CFolderLinker::LinkFilesInto(TALVORA_SOURCE_DIR "/data", folder);
	for (const std::filesystem::directory_entry& part : std::filesystem::directory_iterator(stress))
	{
		// The saves the other benchmarks write there are no data.
		if (part.is_directory() && part.path().filename() != "save games")
			CFolderLinker::LinkFilesInto(part.path(), folder / part.path().filename());
	}
	return folder;
}

void MeasureStartUp(benchmark::State& state, const std::filesystem::path& programFolder, const char* homeName)
{
	const std::filesystem::path home = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / homeName;
	std::filesystem::create_directories(home / "Kestrun" / "Bench");
	std::ofstream(home / "Kestrun" / "Bench" / "settings.txt") << "gui = { language = l_english has_set_language = yes }\n";
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const int status = RunProgramIn(programFolder, home);
		const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
		if (status != 0)
		{
			state.SkipWithError("the program did not start cleanly");
			return;
		}
		state.SetIterationTime(seconds.count());
	}
}

void BM_StartUpSampleWorld(benchmark::State& state)
{
	MeasureStartUp(state, TALVORA_SOURCE_DIR "/data", "startup-bench-home");
}
BENCHMARK(BM_StartUpSampleWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartUpStressWorld(benchmark::State& state)
{
	MeasureStartUp(state, StressProgramFolder(), "startup-bench-stress-home");
}
BENCHMARK(BM_StartUpStressWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK_MAIN();
