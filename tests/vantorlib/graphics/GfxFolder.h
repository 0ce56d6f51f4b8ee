// A file tree for texture and effect tests: a temporary program folder holding a copy of the sample gfx/ folder
// and the files a test writes, mounted as the program mounts its data folder.
#pragma once

#include "core/VirtualFileSystem.h"

#include "TempDir.h"

#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class CGfxFolder
{
public:
	CGfxFolder()
		: m_Previous(std::filesystem::current_path())
	{
		std::filesystem::copy(TALVORA_DATA_DIR "/gfx", m_Program.Path() / "gfx", std::filesystem::copy_options::recursive);
		std::filesystem::current_path(m_Program.Path());
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		m_Started = CVirtualFileSystem::Init(nullptr, "GfxProbe");
		CVirtualFileSystem::Mount(nullptr, 0, "GfxProbe", true, true);
	}
	~CGfxFolder()
	{
		PHYSFS_deinit();
		std::filesystem::current_path(m_Previous);
	}
	CGfxFolder(const CGfxFolder&) = delete;
	CGfxFolder& operator=(const CGfxFolder&) = delete;

	bool IsStarted() const { return m_Started; }
	// Writes a file below the program folder, creating its folders.
	void Write(const std::string& relative, const std::string& bytes) const { m_Program.WriteFile(relative, bytes); }

private:
	CTempDir m_Program;
	CTempDir m_Home;
	std::filesystem::path m_Previous;
	bool m_Started = false;
};
