/*
 * Most of these tests run the built program as a child process with a temporary folder as its user
 * data home, then judge it by its exit status and the files it leaves there. Since RunTalvora
 * discards the output, the log and settings files carry the evidence; the test of a wrong working
 * directory reads the output through a pipe instead. Runs that share one CTempDir see what earlier
 * runs wrote, so the order of runs within a test matters. The last two tests call the start-up
 * checks directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "application/ProgramEntry.h"

namespace
{
// Each name is joined with a suffix to form a file name; the file must exist even when nothing was
// logged to it.
const char* const LOG_NAMES[] = {"game", "ai", "setup", "error", "system", "memory", "time", "message", "text",
	"random", "graphics", "system_error", "combat"};

int RunTalvora(const CTempDir& home, const std::string& arguments)
{
	// The program is started from its data folder, as it refuses to run elsewhere. The paths are
	// quoted for the shell but the arguments are not, so one string can pass several of them or
	// bring its own quotes.
	std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " + TALVORA_EXE + " " +
		arguments + " > /dev/null 2>&1";
	// On POSIX this is a wait status and not the plain exit code, so callers only compare it with
	// zero.
	return std::system(command.c_str());
}

void ExpectEveryLogFile(const CTempDir& home, const char* userName, const char* suffix)
{
	// The user name is a folder of its own above the logs, which keeps the files of two users
	// apart.
	const std::filesystem::path logs = home.Path() / "Kestrun" / userName / "logs";
	for (const char* name : LOG_NAMES)
		EXPECT_TRUE(std::filesystem::is_regular_file(logs / (std::string(name) + suffix))) << userName << " " << name;
}
}

// Every log file opens in the user folder, named with the postfix; the debug channels are bound only with "-debug".
TEST(ProgramEntry, OpensEveryLogFileAndBindsTheDebugChannelsWithDebug)
{
	{
		CTempDir home;
		// An empty postfix adds nothing, not even the underscore, and without a user argument the
		// folder is Talvora.
		ASSERT_EQ(RunTalvora(home, "logpostfix="), 0);
		ExpectEveryLogFile(home, "Talvora", ".log");
	}
	CTempDir home;
	ASSERT_EQ(RunTalvora(home, "user=Probe logpostfix=x"), 0);
	ExpectEveryLogFile(home, "Probe", "_x.log");
	// Without the debug switch the memory log is created but stays empty.
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/logs/memory_x.log"), "");
	ASSERT_EQ(RunTalvora(home, "user=Probe logpostfix=x -debug"), 0);
	std::string memory = home.ReadFile("Kestrun/Probe/logs/memory_x.log");
	// Searching backwards from position 0 can match only at the very start, so this checks how the
	// text begins.
	EXPECT_EQ(memory.rfind("[main:", 0), 0u) << memory;
	const std::size_t firstLineEnd = memory.find("\r\n");
	EXPECT_TRUE(memory.substr(0, firstLineEnd).ends_with("]: Not compiled with _DEBUG. Memory usage info will be limited.")) << memory;
	// The search starts at the end of the first line, so that line cannot satisfy it.
	EXPECT_NE(memory.find("KB memory.\r\n", firstLineEnd), std::string::npos) << memory;
	EXPECT_NE(memory.find("]: text.csv takes "), std::string::npos) << memory;
}

TEST(ProgramEntry, RefusesAUserNameThatLeavesItsFolder)
{
	CTempDir home;
	EXPECT_NE(RunTalvora(home, "user=../Escape"), 0);
	EXPECT_NE(RunTalvora(home, "user=/tmp"), 0);
	// From the Kestrun folder, ../Escape would lead to Escape directly under the temporary home,
	// so that is where a stray folder would show.
	EXPECT_FALSE(std::filesystem::exists(home.Path() / "Escape"));
}

// A first run in a fresh user folder writes the settings file with the engine's keys before the game's,
// writes the system report and starts the sound; a later run keeps the settings file as it is and
// follows it: a negative master volume switches sound off.
TEST(ProgramEntry, FirstRunWritesTheSettingsAndALaterRunFollowsThem)
{
	CTempDir home;
	ASSERT_EQ(RunTalvora(home, "user=Probe"), 0);
	const std::string settings = home.ReadFile("Kestrun/Probe/settings.txt");
	// The match covers the whole gui block and the start of the next one, so it fixes the order,
	// the line ends and the default language at once.
	EXPECT_EQ(settings.rfind("gui=\r\n{\r\nlanguage=l_english\r\n}\r\ngraphics=", 0), 0u) << settings;
	EXPECT_NE(settings.find("master_volume"), std::string::npos) << settings;
	EXPECT_LT(settings.find("master_volume"), settings.find("mapRenderingOptions")) << settings;
	EXPECT_NE(settings.find("autosave=\"YEARLY\""), std::string::npos) << settings;
	EXPECT_NE(settings.find("camera_tilt"), std::string::npos) << settings;
	const std::string system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_NE(system.find("]: System memory:   "), std::string::npos) << system;
	EXPECT_NE(system.find("]: Number of processors: "), std::string::npos) << system;
	const std::string setup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	EXPECT_NE(setup.find("]: Sound...\r\n"), std::string::npos) << setup;
	EXPECT_EQ(setup.find("Sound disabled"), std::string::npos) << setup;
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/logs/system_error.log").find("Couldn't load file"), std::string::npos);

	// This text uses bare line feeds and a compact layout, unlike the file the program writes. Had
	// the second run saved its settings again, the comparison below would differ.
	const char* const written = "gui={ language=l_german }\nmouse_speed=80\nmaster_volume=-1.000\n";
	home.WriteFile("Kestrun/Probe/settings.txt", written);
	ASSERT_EQ(RunTalvora(home, "user=Probe"), 0);
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/settings.txt"), written);
	const std::string laterSetup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	// The sound step is still announced when sound is off; the reason follows as a line of its
	// own.
	EXPECT_NE(laterSetup.find("]: Sound...\r\n"), std::string::npos) << laterSetup;
	EXPECT_NE(laterSetup.find("]: Sound disabled (mastervolume is set to a negative value in settings.txt).\r\n"), std::string::npos)
		<< laterSetup;
}

TEST(ProgramEntry, StopsWhenStartedOutsideItsDataFolder)
{
	CTempDir home;
	CTempDir elsewhere;
	// RunTalvora would enter the data folder and drop the output, so the command is built here.
	// Joining the error stream to the output catches the message on either one.
	std::string command = "cd '" + elsewhere.Str() + "' && XDG_DATA_HOME='" + home.Str() + "' " + TALVORA_EXE + " 2>&1";
	FILE* output = popen(command.c_str(), "r");
	ASSERT_NE(output, nullptr);
	std::string text;
	char buffer[256];
	// Each read takes at most 255 characters, so longer output arrives in pieces that are joined.
	// Reading to the end also lets the program finish writing before pclose waits for it.
	while (fgets(buffer, sizeof buffer, output) != nullptr)
		text += buffer;
	EXPECT_NE(pclose(output), 0);
	EXPECT_NE(text.find("The working directory doesn't seem to be correct."), std::string::npos) << text;
}

TEST(ProgramEntry, LoadsTheModTheCommandLineNames)
{
	CTempDir home;
	home.WriteFile("Kestrun/Probe/mod/testmod.mod", "name = \"Test Mod\"\nextend = localisation\n");
	home.WriteFile("Kestrun/Probe/mod/testmod/localisation/extra.csv", "TEST_MOD_KEY;Test;\n");
	ASSERT_EQ(RunTalvora(home, "user=Probe -mod testmod"), 0);
	std::string system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_NE(system.find("Loading mod testmod"), std::string::npos) << system;
	EXPECT_NE(system.find("\tMod: testmod\r\n"), std::string::npos) << system;

	// A mod that cannot be found does not stop the program: the run still succeeds and the failure
	// is told in two logs.
	ASSERT_EQ(RunTalvora(home, "user=Probe -mod missing"), 0);
	system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_NE(system.find("\tFailed to load mod: missing\r\n"), std::string::npos) << system;
	EXPECT_NE(home.ReadFile("Kestrun/Probe/logs/system_error.log").find("Modfile mod/missing.mod couldn't be opened."),
		std::string::npos);

	// The name is refused for its step out of the mod folder and reported as a failed load, again
	// without ending the run.
	ASSERT_EQ(RunTalvora(home, "user=Probe -mod ../testmod"), 0);
	system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_NE(system.find("\tFailed to load mod: ../testmod\r\n"), std::string::npos) << system;

	// The inner quotes pass three blanks as one argument. A blank name counts as no mod at all, so
	// neither a load nor a failure is logged. This also relies on system.log starting afresh with
	// each run, as the earlier runs wrote both texts.
	ASSERT_EQ(RunTalvora(home, "user=Probe -mod '   '"), 0);
	system = home.ReadFile("Kestrun/Probe/logs/system.log");
	EXPECT_EQ(system.find("Loading mod"), std::string::npos) << system;
	EXPECT_EQ(system.find("Failed to load mod"), std::string::npos) << system;
}

TEST(ProgramEntry, WarnsBelowFiftyMegabytesOfVideoMemory)
{
	struct
	{
		// The values 49 and 50 stand on either side of the limit, and an empty string means no
		// warning. Zero is treated as too little memory, not as unknown.
		int megabytes;
		std::string warning;
	} cases[] = {{49, "ERROR, 128MB of video memory is required, you have 49."}, {50, ""}, {0, "ERROR, 128MB of video memory is required, you have 0."},
		{1342, ""}};
	for (const auto& c : cases)
		EXPECT_EQ(GetVideoMemoryWarning(c.megabytes), c.warning) << c.megabytes;
}

TEST(ProgramEntry, RefusesPixelShadersBelowVersionTwo)
{
	struct
	{
		// The major version is in the high byte and the minor in the low one, so 0x200 is 2.0 and
		// 0x1FF is the largest value below it. An empty string means the version is accepted.
		int version;
		std::string error;
	} cases[] = {{0x1FF, "ERROR, this game require PixelShader 2.0 or higher to run."}, {0x200, ""}, {0, "ERROR, this game require PixelShader 2.0 or higher to run."},
		{0x300, ""}};
	for (const auto& c : cases)
		EXPECT_EQ(GetPixelShaderError(c.version), c.error) << c.version;
}
