#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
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
	const std::filesystem::path workingFolder = std::filesystem::current_path();
	std::filesystem::current_path(TALVORA_DATA_DIR);
	setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
	char program[] = "talvora";
	char user[] = "user=Probe";
	char* argv[] = {program, user, nullptr};
	const int exitCode = RunProgram(2, argv);
	std::filesystem::current_path(workingFolder);
	ASSERT_EQ(exitCode, 0);
	EXPECT_FALSE(IsKeywordLookupBuilt());
	EnsureKeywordLookup();
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2010);
}
