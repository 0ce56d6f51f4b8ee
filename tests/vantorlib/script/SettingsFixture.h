// A user folder of its own for tests that load and save settings files, with the log lines they write.
#pragma once

#include "script/SystemSettings.h"

#include "CapturedLog.h"
#include "TempDir.h"
#include "core/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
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
			ClearLog();
		}

		void TearDown() override { m_Log.reset(); }

		// Forgets the lines logged so far.
		void ClearLog() { m_Log.emplace(); }
		const std::vector<SLoggedLine>& Logged() const { return m_Log->Lines(); }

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
		std::optional<CCapturedLog> m_Log;
	};
}

