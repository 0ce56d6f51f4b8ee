/*
 * Checks which log channels reach a file and how lines in the error logs are counted. Each test
 * points XDG_DATA_HOME at a temporary folder before the virtual file system starts, since the user
 * folder is derived from it, then logs while a CLogFiles is alive. PhysFS state is global to the
 * process, so each Init is matched by a PHYSFS_deinit before the next one.
 */
#include <gtest/gtest.h>

#include <physfs.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"
#include "application/LogFiles.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"

namespace
{
struct SBinding
{
	const char* file;
	std::uint32_t channel;
	// False means that the channel gets its file only in a debug run.
	bool alwaysBound;
};

const SBinding BINDINGS[] = {
	{"system", 3, true}, {"game", 65538, true}, {"graphics", 65539, true}, {"system_error", 4096, true},
	{"setup", 65536, true}, {"combat", 65543, true}, {"random", 5, false}, {"message", 769, false},
	{"ai", 65537, false}, {"error", 65540, true}, {"text", 61453, false}, {"memory", 65541, false},
	{"time", 65542, false},
};

// Opens the log files in a user folder and writes one line on every channel that has a log file.
void WriteEveryChannel(const char* userName, bool debug)
{
	CVirtualFileSystem::Init(nullptr, userName);
	{
		// The inner scope ends the log files before PhysFS is shut down.
		CLogFiles logFiles("", debug);
		for (const SBinding& binding : BINDINGS)
			CLog("logfilestest", 7, binding.channel) << binding.file << "\n";
	}
	PHYSFS_deinit();
}
}

// The game's error channel is always bound: errors in data files are listed in error.log, not spilled
// on the console.
TEST(LogFiles, BindsPermanentChannelsAndDebugChannelsOnlyWithDebug)
{
	CTempDir home;
	setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
	for (bool debug : {false, true})
	{
		// Separate user names keep the two runs from sharing log files.
		const char* userName = debug ? "Debug" : "Release";
		WriteEveryChannel(userName, debug);
		for (const SBinding& binding : BINDINGS)
		{
			// For "system" this is "[logfilestest:7]: system\r\n": the line feed is written as CR
			// LF. An unbound channel must read back as empty.
			std::string expected = binding.alwaysBound || debug ? "[logfilestest:7]: " + std::string(binding.file) + "\r\n" : "";
			std::string path = std::string("Kestrun/") + userName + "/logs/" + binding.file + ".log";
			EXPECT_EQ(home.ReadFile(path), expected) << path;
		}
	}
}

TEST(LogFiles, CountsTheLinesOfTheErrorLogs)
{
	CTempDir home;
	setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
	CVirtualFileSystem::Init(nullptr, "Counted");
	{
		CLogFiles logFiles("x", false);
		CLog("logfilestest", 1, LOG_ERROR) << "unknown modifier\n";
		CLog("logfilestest", 2, LOG_ERROR) << "broken brigade\n";
		CLog("logfilestest", 3, LOG_VANTOR_ERROR) << "Unexpected token\n";
		CLog("logfilestest", 4, LOG_SETUP) << "Traits Modifiers Initialized\n";
		const std::vector<CLogFiles::SErrorLog> logs = logFiles.GetErrorLogs();
		// The setup line is not counted, as its log is no error log.
		ASSERT_EQ(logs.size(), 2u);
		EXPECT_EQ(logs[0].path, "logs/error_x.log");
		EXPECT_EQ(logs[0].lines, 2);
		EXPECT_EQ(logs[1].path, "logs/system_error_x.log");
		EXPECT_EQ(logs[1].lines, 1);
	}
	PHYSFS_deinit();
}
