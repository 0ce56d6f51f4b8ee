#include <gtest/gtest.h>

#include <physfs.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EnvironmentValue.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "application/ProgramEntry.h"
#include "script/KeywordRegistry.h"

TEST(ProgramRun, StartsAndExitsCleanly)
{
	CTempDir home;
	std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME=" + home.Str() + " " + TALVORA_EXE + " > /dev/null 2>&1";
	EXPECT_EQ(std::system(command.c_str()), 0);
}

// The databases register keywords of their own while the program runs; shutdown forgets them with the databases.
TEST(ProgramRun, ShutdownForgetsTheDynamicKeywords)
{
	CTempDir home;
	CEnvironmentValue userFolders("XDG_DATA_HOME", home.Str());
	const std::filesystem::path workingFolder = std::filesystem::current_path();
	std::filesystem::current_path(TALVORA_DATA_DIR);
	char program[] = "talvora";
	char user[] = "user=Probe";
	char* argv[] = {program, user, nullptr};
	const int exitCode = RunProgram(2, argv);
	std::filesystem::current_path(workingFolder);
	// The run leaves its file tree mounted on the user folder that goes with the test; later tests mount their own.
	if (PHYSFS_isInit() != 0)
		PHYSFS_deinit();
	ASSERT_EQ(exitCode, 0);
	EXPECT_FALSE(IsKeywordLookupBuilt());
	EnsureKeywordLookup();
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2010);
}

// On a screen, the first start asks for the language (its buttons find their sounds); closing the window then ends
// the program with exit code 0 before any game data is read, and the question comes again at the next start.
TEST(ProgramRun, ClosingTheWindowOnTheLanguageScreenEndsBeforeTheData)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CEnvironmentValue display("DISPLAY", server.GetDisplay());
	CEnvironmentValue driver("SDL_VIDEODRIVER", "x11");
	CEnvironmentValue software("LIBGL_ALWAYS_SOFTWARE", "1");
	CTempDir home;
	CEnvironmentValue userFolders("XDG_DATA_HOME", home.Str());
	home.WriteFile("Kestrun/Probe/settings.txt", "graphics = { size = { x = 1024 y = 720 } fullScreen = no }\n");
	const std::filesystem::path workingFolder = std::filesystem::current_path();
	std::filesystem::current_path(TALVORA_DATA_DIR);
	// A run before in this process left its file tree mounted on its own user folder.
	if (PHYSFS_isInit() != 0)
		PHYSFS_deinit();
	// The window's close arrives as the quit event, pushed by the events file before the first frame of the language
	// screen, which takes it: no frame runs before it.
	home.WriteFile("events.txt", "0 close\n");
	char program[] = "talvora";
	char user[] = "user=Probe";
	std::string eventsWord = "events=" + home.Str() + "/events.txt";
	char* argv[] = {program, user, eventsWord.data(), nullptr};
	const int exitCode = RunProgram(3, argv);
	std::filesystem::current_path(workingFolder);
	if (PHYSFS_isInit() != 0)
		PHYSFS_deinit();
	EXPECT_EQ(exitCode, 0);
	const std::string setup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	EXPECT_NE(setup.find("Loaded GUI Definition File"), std::string::npos) << setup;
	EXPECT_EQ(setup.find("Initialized"), std::string::npos) << setup;
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/settings.txt").find("has_set_language=yes"), std::string::npos);
	// The sound definitions were read before the screen's buttons looked up their click sounds.
	const std::string errors = home.ReadFile("Kestrun/Probe/logs/system_error.log");
	EXPECT_EQ(errors.find("does not exist"), std::string::npos) << errors;
}
