// A program folder for one test, mounted in the virtual file system as the program mounts its data, with the log recorded.
#pragma once

#include "TempDir.h"

#include "core/Logger.h"
#include "core/VirtualFileSystem.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CMountedFolderTest : public ::testing::Test
{
protected:
	struct SLine
	{
		std::uint32_t channel;
		std::string text;
	};

	void SetUp() override
	{
		m_PreviousFolder = std::filesystem::current_path();
		setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
		SetLogger(new CRecorder(m_Lines));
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

	// The logged texts that hold the part, without their line ends.
	std::vector<std::string> Logged(const std::string& part) const
	{
		std::vector<std::string> texts;
		for (const SLine& line : *m_Lines)
		{
			if (line.text.find(part) != std::string::npos)
				texts.push_back(line.text.substr(0, line.text.find_last_not_of('\n') + 1));
		}
		return texts;
	}

	const std::vector<SLine>& Lines() const { return *m_Lines; }

	CTempDir m_Home;
	CTempDir m_Program;

private:
	class CRecorder : public CLogger
	{
	public:
		explicit CRecorder(std::shared_ptr<std::vector<SLine>> lines) : m_Lines(std::move(lines)) {}
		void Write(std::uint32_t channel, const std::string&, int, const std::string& text) override
		{
			m_Lines->push_back({channel, text});
		}

	private:
		std::shared_ptr<std::vector<SLine>> m_Lines;
	};

	std::shared_ptr<std::vector<SLine>> m_Lines = std::make_shared<std::vector<SLine>>();
	std::filesystem::path m_PreviousFolder;
};
