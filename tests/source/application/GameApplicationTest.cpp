/*
 * Checks the game's application on top of the engine's: what AppInit loads and logs, how the data
 * checksum reacts to changes, and which names the version records carry. The fixture installs
 * fresh system settings before each test and clears the global sound system, music player and
 * settings after it, so nothing leaks into the next test. The checksum tests write a small data
 * tree into a temporary folder, mount it and compare sums, while the cursor test mounts
 * TALVORA_DATA_DIR. Log lines are looked up in the fixture's recorder.
 */
#include "application/GameApplication.h"

#include "core/LogChannels.h"
#include "core/Mouse.h"
#include "core/NullKeyboard.h"
#include "core/NullMusicPlayer.h"
#include "core/NullSoundSystem.h"
#include "core/NullSystemInterface.h"
#include "core/SynchedRandom.h"
#include "rules/DirectorySettings.h"
#include "script/SystemSettings.h"
#include "script/Version.h"

#include "LogRecorder.h"
#include "MountedFolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
	// Records the files and indices it is given instead of changing a real pointer, so a test can
	// compare both afterwards.
	class CCursorMouse : public CMouse
	{
	public:
		void SetCursor(int index) override { m_Selected.push_back(index); }
		void LoadCursors(const std::vector<std::string>& fileNames) override { m_Files = fileNames; }
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return SPoint(); }
		std::vector<std::string> m_Files;
		std::vector<int> m_Selected;

	protected:
		SPoint GetCursorScreenPosition() const override { return SPoint(); }
	};

	class GameApplicationTest : public testing::Test
	{
	protected:
		void SetUp() override { SetSystemSettings(new CSystemSettings); }
		void TearDown() override
		{
			SetSoundSystem(nullptr);
			SetMusicPlayer(nullptr);
			SetSystemSettings(nullptr);
			// Runs after each test, including those that never call CreateInstance themselves.
			CDirectorySettings::DestroyInstance();
		}

		CNullSystemInterface m_System;
		CLogRecorderGuard m_Log;
	};

	// Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes
	// exactly as given, and the temporary stream closes at the end of the statement, so a
	// following checksum reads the complete file.
	void WriteFile(const std::filesystem::path& path, const std::string& text)
	{
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary) << text;
	}
}

TEST_F(GameApplicationTest, AppInitLoadsTheCursorsInOrderAndShowsTheBusyOne)
{
	CMountedFolder data(TALVORA_DATA_DIR);
	// Must precede AppInit, which reports sound as disabled because of the negative value.
	GetSystemSettings()->SetMasterVolume(-1.0f);
	CGameApplication application(&m_System);
	auto mouse = std::make_unique<CCursorMouse>();
	// Ownership moves to the application below, so the raw pointer is kept to read the recordings.
	CCursorMouse* cursors = mouse.get();
	application.SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
	application.AppInit();

	EXPECT_TRUE(m_Log->Has(LOG_SETUP, "Sound disabled (mastervolume is set to a negative value in settings.txt)."));
	const char* const expected[] = {"normal.cur", "busy.ani", "cant_move.cur", "dragselect.ani", "selected.cur",
		"no_move.ani", "friendly_move.ani", "attack_move.ani", "embark.cur", "exploration.cur"};
	// Fatal on a mismatch, because the loop indexes m_Files up to the expected count.
	ASSERT_EQ(cursors->m_Files.size(), std::size(expected));
	for (std::size_t i = 0; i < std::size(expected); ++i)
	{
		const std::filesystem::path path(cursors->m_Files[i]);
		EXPECT_EQ(path.filename(), expected[i]);
		EXPECT_EQ(path.parent_path().filename(), "cursors");
		EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
	}
	// Index 1 is "busy.ani" in the list above, so the order of loading decides which cursor
	// appears. Comparing the whole vector also fails on a further selection.
	EXPECT_EQ(cursors->m_Selected, (std::vector<int>{1}));
}

TEST_F(GameApplicationTest, ChecksumChangesWithOneDataByte)
{
	CTempDir folder;
	WriteFile(folder.Path() / "common" / "countries.txt", "countries = { }\n");
	WriteFile(folder.Path() / "common" / "defines.lua", "defines = {}\n");
	WriteFile(folder.Path() / "events" / "events.txt", "event = { id = 1 }\n");
	WriteFile(folder.Path() / "history" / "provinces" / "1.txt", "owner = ABC\n");
	WriteFile(folder.Path() / "gfx" / "notes.txt", "not summed\n");
	CDirectorySettings::CreateInstance();

	// Each call mounts the folder again and builds a new application, so no sum is carried over
	// from an earlier call.
	auto checksum = [&]()
	{
		CMountedFolder data(folder.Path());
		CGameApplication application(&m_System);
		application.CreateChecksum();
		return application.GetChecksum().GetData();
	};
	const int original = checksum();
	EXPECT_NE(original, 0);
	EXPECT_EQ(checksum(), original);

	// A file outside the summed folders does not count.
	WriteFile(folder.Path() / "gfx" / "notes.txt", "not summed either\n");
	EXPECT_EQ(checksum(), original);

	for (const char* file : {"common/countries.txt", "common/defines.lua", "events/events.txt", "history/provinces/1.txt"})
	{
		const std::filesystem::path path = folder.Path() / file;
		std::string text;
		{
			// The inner scope closes the input before WriteFile opens the same path for writing.
			std::ifstream in(path, std::ios::binary);
			text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}
		std::string changed = text;
		// Only the first byte changes, as in "countries" becoming "dountries"; the length stays
		// the same, so a sum built on file sizes alone would fail here.
		changed[0] = static_cast<char>(changed[0] + 1);
		WriteFile(path, changed);
		EXPECT_NE(checksum(), original) << file;
		// Restored so that each pass differs from the original tree in one file only.
		WriteFile(path, text);
	}
	EXPECT_EQ(checksum(), original);
	EXPECT_NE(m_Log->m_Lines.size(), 0u);
	bool logged = false;
	for (const CLogRecorder::SLine& line : m_Log->m_Lines)
		logged |= line.m_Channel == LOG_SETUP && line.m_Text.rfind("Checksum is Talvora v1.0 (", 0) == 0;
	EXPECT_TRUE(logged);
}

// Each bump adds one to the sum, so two give plain + 2. The child process inherits the mounted
// folder and plain, switches the random log on before summing, and reports a differing sum as exit
// code 0; the empty pattern accepts any error output.
TEST_F(GameApplicationTest, TheRandomLogAndEveryReturnFromAGameChangeTheChecksum)
{
	CTempDir folder;
	WriteFile(folder.Path() / "common" / "countries.txt", "countries = { }\n");
	CDirectorySettings::CreateInstance();
	CMountedFolder data(folder.Path());
	CGameApplication application(&m_System);
	application.CreateChecksum();
	const int32_t plain = application.GetChecksum().GetData();
	application.BumpChecksum();
	application.BumpChecksum();
	EXPECT_EQ(application.GetChecksum().GetData(), plain + 2);

	// The random log stays on for the rest of a process: the sum with it is taken in a child.
	EXPECT_EXIT(
		{
			EnableRandomLog();
			CGameApplication logging(&m_System);
			logging.CreateChecksum();
			std::exit(logging.GetChecksum().GetData() != plain ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

// The engine records start with the application's name; start-up and the loaded data name the engine record again;
// the game's own record is what sessions carry, whatever the engine record's step.
TEST_F(GameApplicationTest, TheVersionRecordsAreNamedAtEachStep)
{
	CGameApplication application(&m_System);
	// Calling GetVersion through the base type shows that code knowing only the engine class still
	// gets the game's record.
	const CEngineApplication& engine = application;
	EXPECT_EQ(application.GetChecksum().GetName(), "Talvora v1.0");
	EXPECT_EQ(application.GetEngineVersion().GetName(), "Talvora v1.0");
	EXPECT_EQ(engine.GetVersion().GetName(), "TALVORA 1.0");
	EXPECT_EQ(application.GetVersion().GetExecutable(), 0);
	EXPECT_EQ(application.GetVersion().GetData(), 0);

	const struct
	{
		std::function<void()> step;
		const char* engineName;
	} steps[] = {
		{[&] { application.StartUp(); }, "Vantor 1.0"},
		{[&] { application.SetDataLoadedVersion(); }, "Orv 1.1"},
	};
	// The steps run in order on one application, so the second renames the record the first has
	// already set.
	for (const auto& entry : steps)
	{
		entry.step();
		EXPECT_EQ(application.GetEngineVersion().GetName(), entry.engineName);
		EXPECT_EQ(application.GetEngineVersion().GetExecutable(), 668);
		EXPECT_EQ(application.GetEngineVersion().GetData(), 667);
		EXPECT_EQ(engine.GetVersion().GetName(), "TALVORA 1.0");
		EXPECT_EQ(application.GetChecksum().GetName(), "Talvora v1.0");
	}
	EXPECT_EQ(application.GetVersion().GetText(), "TALVORA 1.0 (AAAA)");
}
