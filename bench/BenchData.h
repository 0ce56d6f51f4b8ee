// The sample data folder mounted as the program's for a benchmark, with a user folder of its own; once a run.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/VirtualFileSystem.h"

inline void MountBenchData(const char* name)
{
	static bool mounted = false;
	if (mounted)
		return;
	std::string home = std::string("/tmp/talvora-") + name + "-XXXXXX";
	if (mkdtemp(home.data()) != nullptr)
		setenv("XDG_DATA_HOME", home.c_str(), 1);
	std::filesystem::current_path(TALVORA_SOURCE_DIR "/data");
	CVirtualFileSystem::Init(nullptr, name);
	CVirtualFileSystem::Mount(nullptr, 0, name, true, true);
	mounted = true;
}
