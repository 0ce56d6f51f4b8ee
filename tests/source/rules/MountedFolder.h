// A program folder for one test, mounted in the virtual file system as the program mounts its data, with the log recorded.
#pragma once

#include "LogRecorder.h"
#include "TempDir.h"

#include "core/Logger.h"
#include "core/VirtualFileSystem.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class CMountedFolderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_PreviousFolder = std::filesystem::current_path();
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		m_Log = new CLogRecorder;
		SetLogger(m_Log);
	}

	void TearDown() override
	{
		SetLogger(nullptr);
		PHYSFS_deinit();
		std::filesystem::current_path(m_PreviousFolder);
	}

	// Mounts the temporary program folder, or another folder (the game's data).
	void Mount(const std::filesystem::path& folder = std::filesystem::path())
	{
		std::filesystem::current_path(folder.empty() ? m_Program.Path() : folder);
		ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
		CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);
	}

	// Mounts the game's data with its texts loaded in the first language.
	void MountGameData()
	{
		Mount(TALVORA_DATA_DIR);
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	}

	// The logged texts that hold the part, without their line ends.
	std::vector<std::string> Logged(const std::string& part) const
	{
		std::vector<std::string> texts;
		for (const CLogRecorder::SLine& line : m_Log->m_Lines)
		{
			if (line.m_Text.find(part) != std::string::npos)
				texts.push_back(line.m_Text);
		}
		return texts;
	}

	CTempDir m_Home;
	CTempDir m_Program;

private:
	// Owned by the logger while installed.
	CLogRecorder* m_Log = nullptr;
	std::filesystem::path m_PreviousFolder;
};
