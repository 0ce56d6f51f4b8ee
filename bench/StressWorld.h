// The stress world of the benchmarks (about 2,000 provinces on 2048 x 1024 pixels): written by the map generator
// into the build folder the first time, and mounted as the program mounts its data while the object lives.
#pragma once

#include "MapGenerator.h"
#include "core/VirtualFileSystem.h"
#include "rules/ModifierKey.h"

#include <physfs.h>

#include <filesystem>

class CStressWorld
{
public:
	CStressWorld()
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-bench";
		if (!std::filesystem::exists(folder / "map" / "city_connections.txt") || !std::filesystem::exists(folder / "map" / "terrain" / "atlas0.dds")
			|| !std::filesystem::exists(folder / "map" / "trees.bmp"))
			GenerateWorldMap(SMapSettings::Stress(), folder.string());
		std::filesystem::current_path(folder);
		CVirtualFileSystem::Init(nullptr, nullptr);
		CVirtualFileSystem::Mount(nullptr, 0, nullptr, true, true);
		BuildModifierKeys();
	}

	~CStressWorld()
	{
		DestroyModifierKeys();
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}

	CStressWorld(const CStressWorld&) = delete;
	CStressWorld& operator=(const CStressWorld&) = delete;

private:
	std::filesystem::path m_Previous = std::filesystem::current_path();
};
