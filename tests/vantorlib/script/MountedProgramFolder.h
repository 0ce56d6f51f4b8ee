// A temporary program folder, made the working folder and mounted as the virtual file system's only folder.
#pragma once

#include "TempDir.h"
#include "core/VirtualFileSystem.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <filesystem>

class CMountedProgramFolderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_PreviousFolder = std::filesystem::current_path();
		std::filesystem::current_path(m_Program.Path());
		ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, nullptr));
		CVirtualFileSystem::Mount(nullptr, 0, nullptr, true, true);
	}
	void TearDown() override
	{
		PHYSFS_deinit();
		std::filesystem::current_path(m_PreviousFolder);
	}

	CTempDir m_Program;
	std::filesystem::path m_PreviousFolder;
};
