/*
 * Small system programs are launched to check how a run ends, which exit code is kept and how
 * arguments are passed. A launch that fails counts as not running and has exit code -1.
 */
#include "platform/PosixProcessLauncher.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// Waits for the program to end, at most a second.
bool Ends(CPosixProcessLauncher& launcher)
{
	for (int i = 0; i < 1000 && launcher.IsRunning(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	// Asked afresh, because the loop may also stop at its count.
	return !launcher.IsRunning();
}
}

TEST(PosixProcessLauncher, ReportsTheEndOfAProgram)
{
	CPosixProcessLauncher success("/bin/true", {});
	EXPECT_TRUE(Ends(success));
	EXPECT_EQ(success.GetExitCode(), 0);
	CPosixProcessLauncher failure("/bin/false", {});
	EXPECT_TRUE(Ends(failure));
	EXPECT_EQ(failure.GetExitCode(), 1);
}

TEST(PosixProcessLauncher, MissingProgramIsNeverRunning)
{
	CPosixProcessLauncher launcher("/no/such/program", {});
	EXPECT_FALSE(launcher.IsRunning());
	launcher.Terminate();
	EXPECT_EQ(launcher.GetExitCode(), -1);
}

TEST(PosixProcessLauncher, ArgumentsAreNeverReadByAShell)
{
	CTempDir dir;
	const std::string marker = dir.Str() + "/ran";
	// A shell would run touch through either the semicolon or the $( ) form, and the marker file
	// would then exist.
	CPosixProcessLauncher launcher("/bin/echo", {"x; touch " + marker, "$(touch " + marker + ")"});
	EXPECT_TRUE(Ends(launcher));
	EXPECT_EQ(launcher.GetExitCode(), 0);
	EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(PosixProcessLauncher, TerminateEndsARunningProgram)
{
	// The bare name has no folder, so the launcher must search for it.
	CPosixProcessLauncher launcher("sleep", {"10"});
	EXPECT_TRUE(launcher.IsRunning());
	launcher.Terminate();
	EXPECT_FALSE(launcher.IsRunning());
}
