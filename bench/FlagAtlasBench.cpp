// The flag atlas of the stress world's 150 countries on the software rasteriser: building it from the flag images,
// and loading it from its cache at the next start.

#include "SoftwareRenderSystem.h"
#include "StressGame.h"
#include "core/VirtualFileSystem.h"
#include "maprender/FlagTextureMap.h"
#include "maprender/GameGraphics.h"
#include "script/GraphicsSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
// The stress world's countries with a flag each, and the game graphics object on a headless OpenGL device.
class CFlagBench
{
public:
	// On failure the constructor returns early with m_Error set and no graphics object, which
	// IsReady reports. The benchmarks check that before they use anything else.
	CFlagBench()
	{
		const std::filesystem::path folder = stress_world::StressFolder();
		// One flag stands for the whole set: while it exists the script is not run again, even if
		// the country list has changed since.
		if (!std::filesystem::exists(folder / "gfx" / "flags" / "REB.tga"))
		{
			const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_flags.py' --countries '" + (folder / "common" / "countries.txt").string() +
				"' '" + (folder / "gfx").string() + "' > /dev/null";
			if (std::system(command.c_str()) != 0)
			{
				m_Error = "the stress world's flags could not be written";
				return;
			}
		}
		std::filesystem::current_path(folder);
		// Set before the file system starts, so that a user folder looked up from it lies inside
		// the stress folder.
		setenv("XDG_DATA_HOME", (folder / "user").string().c_str(), 1);
		CVirtualFileSystem::Init(nullptr, "FlagBench");
		CVirtualFileSystem::Mount(nullptr, 0, "FlagBench", true, true);
		ReadTags(folder / "common" / "countries.txt");
		// The render system was already constructed as a member before this body began. Here its
		// result is checked, ahead of the graphics object that needs it.
		if (!m_RenderSystem.IsInstalled())
		{
			m_Error = m_RenderSystem.GetError();
			return;
		}
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(256, 256);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
	}

	~CFlagBench()
	{
		// The graphics object is released while the file system is still running, and the render
		// system, a member, goes after this body.
		m_Graphics.reset();
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}

	CFlagBench(const CFlagBench&) = delete;
	CFlagBench& operator=(const CFlagBench&) = delete;

	bool IsReady() const { return m_Graphics != nullptr && m_Graphics->HasDevice(); }
	const std::string& GetError() const { return m_Error; }
	// Valid only when IsReady is true, since the pointer is dereferenced without a check.
	CGameGraphics& Graphics() { return *m_Graphics; }
	// The countries' tags by index, the placeholder first.
	const std::vector<std::string>& GetTags() const { return m_Tags; }

private:
	// The tag of every "TAG = ..." line, in file order.
	void ReadTags(const std::filesystem::path& countries)
	{
		// The placeholder takes index 0, so the first tag in the file gets index 1.
		m_Tags = {"---"};
		std::ifstream file(countries);
		// "FRA = x" gives FRA. A line that starts with a lower-case letter or has no " = " at
		// position 3 is passed over, and the length test keeps that comparison inside the line.
		for (std::string line; std::getline(file, line);)
			if (line.size() > 5 && line.compare(3, 3, " = ") == 0 && std::isupper(static_cast<unsigned char>(line[0])))
				m_Tags.push_back(line.substr(0, 3));
	}

	std::vector<std::string> m_Tags;
	// Initialised before the constructor's body changes the working folder, so it holds the folder
	// to return to.
	std::filesystem::path m_Previous = std::filesystem::current_path();
	std::string m_Error;
	CSoftwareRenderSystem m_RenderSystem;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
};

// Removes the three files of the cache. Results are ignored, as the files need not exist before
// the first build.
void ClearFlagCache()
{
	for (const char* file : {CFlagTextureMap::INDEX_FILE, CFlagTextureMap::COLOUR_FILE, CFlagTextureMap::ATLAS_FILE})
		CVirtualFileSystem::Delete(std::string("gfx/flags/") + file);
}

void BM_FlagAtlasBuild(benchmark::State& state)
{
	CFlagBench bench;
	if (!bench.IsReady())
	{
		state.SkipWithError(bench.GetError().c_str());
		return;
	}
	// Declared after the bench, so the atlas is destroyed first, while the graphics object still
	// exists.
	CFlagTextureMap atlas(CGameGraphics::FLAG_CELL_SIZE, CGameGraphics::FLAG_CELL_SIZE);
	for (auto _ : state)
	{
		state.PauseTiming();
		// Each Build may leave a cache behind, so it is deleted before every iteration, with the
		// clock stopped. Otherwise the second iteration would measure a load.
		ClearFlagCache();
		state.ResumeTiming();
		atlas.Build("gfx/flags", bench.GetTags(), bench.Graphics(), nullptr);
	}
	// Counts the placeholder too, so it is one more than the tags read from the file.
	state.counters["countries"] = static_cast<double>(bench.GetTags().size());
}
BENCHMARK(BM_FlagAtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FlagAtlasCacheLoad(benchmark::State& state)
{
	CFlagBench bench;
	if (!bench.IsReady())
	{
		state.SkipWithError(bench.GetError().c_str());
		return;
	}
	CFlagTextureMap atlas(CGameGraphics::FLAG_CELL_SIZE, CGameGraphics::FLAG_CELL_SIZE);
	// An unmeasured first build puts the cache in place. The loop then makes the same call without
	// clearing it, and that is the whole difference from the build benchmark.
	atlas.Build("gfx/flags", bench.GetTags(), bench.Graphics(), nullptr);
	for (auto _ : state)
		atlas.Build("gfx/flags", bench.GetTags(), bench.Graphics(), nullptr);
	state.counters["countries"] = static_cast<double>(bench.GetTags().size());
}
BENCHMARK(BM_FlagAtlasCacheLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK_MAIN();
