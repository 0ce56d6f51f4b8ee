// A user folder of its own for tests that load and save settings files, with the log lines they write.
#pragma once

#include "script/SystemSettings.h"

#include "TempDir.h"
#include "core/Logger.h"
#include "core/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
	struct SLogLine
	{
		std::uint32_t channel;
		std::string file;
		std::string text;
	};

	class CCaptureLogger : public CLogger
	{
	public:
		explicit CCaptureLogger(std::vector<SLogLine>& lines) : m_Lines(lines) {}
		void Write(std::uint32_t channel, const std::string& file, int, const std::string& text) override
		{
			m_Lines.push_back({channel, file, text});
		}

	private:
		std::vector<SLogLine>& m_Lines;
	};

	std::string ReadNative(const std::filesystem::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

		class CSettingsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			setenv("XDG_DATA_HOME", m_Home.Str().c_str(), 1);
			CVirtualFileSystem::Init(nullptr, "SettingsTest");
			CVirtualFileSystem::Mount(nullptr, 0, "SettingsTest", false, true);
			SetLogger(new CCaptureLogger(m_Log));
		}

		void TearDown() override { SetLogger(nullptr); }

		std::filesystem::path UserFile(const std::string& name) const
		{
			return m_Home.Path() / "Kestrun" / "SettingsTest" / name;
		}

		void WriteUserFile(const std::string& name, const std::string& text) const
		{
			m_Home.WriteFile("Kestrun/SettingsTest/" + name, text);
		}

		// Loads the text as a settings file.
		void LoadText(CSystemSettings& settings, const std::string& text)
		{
			WriteUserFile("loaded.txt", text);
			settings.Load("loaded.txt");
		}

		std::string SavedText(CSystemSettings& settings)
		{
			settings.Save();
			return ReadNative(UserFile(settings.GetFileName()));
		}

		CTempDir m_Home;
		std::vector<SLogLine> m_Log;
	};
}

