// The file tree mounted on a folder taken as the program folder, as the program mounts its data folder, with a temporary user folder.
#pragma once

#include "core/VirtualFileSystem.h"

#include "TempDir.h"

#include <physfs.h>

#include <cstdlib>
#include <filesystem>

class CMountedFolder
{
public:
	explicit CMountedFolder(const std::filesystem::path& folder)
		: m_Previous(std::filesystem::current_path())
	{
		std::filesystem::current_path(folder);
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		m_Started = CVirtualFileSystem::Init(nullptr, "Probe");
		CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);
	}
	~CMountedFolder()
	{
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}
	CMountedFolder(const CMountedFolder&) = delete;
	CMountedFolder& operator=(const CMountedFolder&) = delete;

	// Whether the file system started.
	bool IsStarted() const { return m_Started; }
	// The folder XDG_DATA_HOME names: the user folder is "Kestrun/Probe" in it.
	const CTempDir& GetHome() const { return m_Home; }

private:
	CTempDir m_Home;
	std::filesystem::path m_Previous;
	bool m_Started = false;
};
