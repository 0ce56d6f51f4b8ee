// Start-up time of the program on the sample world (data/): from the process's start through every database, the
// checksum and the map's set-up to the first main-loop state, as the program starts without a screen (the SDL
// dummy video driver), in a user folder of its own whose settings say the language was chosen.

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

void BM_StartUpSampleWorld(benchmark::State& state)
{
	const std::filesystem::path home = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "startup-bench-home";
	std::filesystem::create_directories(home / "Kestrun" / "Bench");
	std::ofstream(home / "Kestrun" / "Bench" / "settings.txt") << "gui = { language = l_english has_set_language = yes }\n";
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const int status = RunProgramIn(TALVORA_SOURCE_DIR "/data", home);
		const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
		if (status != 0)
		{
			state.SkipWithError("the program did not start cleanly");
			return;
		}
		state.SetIterationTime(seconds.count());
	}
}
BENCHMARK(BM_StartUpSampleWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK_MAIN();
