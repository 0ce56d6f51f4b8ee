#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TempDir.h"
#include "TestTimeStretch.h"

namespace
{
// A program folder of its own (a copy of the game's data) and a user folder, so that a case can break
// any file without touching the game's data.
class CBadStart
{
public:
	CBadStart()
	{
		std::filesystem::copy(TALVORA_DATA_DIR, m_Program.Path(), std::filesystem::copy_options::recursive);
	}

	const CTempDir& Program() const { return m_Program; }
	const CTempDir& Home() const { return m_Home; }
	// A file of the user folder "Probe", which the program searches before its own folder.
	void WriteUserFile(const std::string& name, const std::string& bytes) const
	{
		m_Home.WriteFile("Kestrun/Probe/" + name, bytes);
	}

	// Runs the program with the arguments; returns its exit code, standard error in errors.
	int Run(const std::string& arguments, std::string& errors, std::string* output = nullptr) const
	{
		const std::string command = "cd '" + m_Program.Str() + "' && XDG_DATA_HOME='" + m_Home.Str() + "' " + TALVORA_EXE +
			" " + arguments + " > '" + m_Home.Str() + "/out.txt' 2> '" + m_Home.Str() + "/err.txt'";
		const int status = std::system(command.c_str());
		errors = FilterLibraryNoise(m_Home.ReadFile("err.txt"));
		if (output != nullptr)
			*output = m_Home.ReadFile("out.txt");
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

private:
	// The sound and display libraries speak on standard error of their own accord.
	static std::string FilterLibraryNoise(const std::string& text)
	{
		std::string kept;
		std::size_t start = 0;
		while (start < text.size())
		{
			std::size_t end = text.find('\n', start);
			end = end == std::string::npos ? text.size() : end + 1;
			const std::string line = text.substr(start, end - start);
			if (line.rfind("ALSA lib", 0) != 0 && line.find("XDG_RUNTIME_DIR") == std::string::npos)
				kept += line;
			start = end;
		}
		return kept;
	}

	CTempDir m_Program;
	CTempDir m_Home;
};

struct SBadStartCase
{
	const char* name;
	std::function<void(const CBadStart&)> prepare;
	std::string arguments;
	int exitCode;
	// Standard error is exactly this.
	std::string errors;
	// Or this, where a busy machine may reach another limit first.
	std::string otherErrors = {};
};

// The lines a script that runs past its instruction budget at that line ends start-up with: on a machine too busy to
// run the budget within the time limit, the time limit ends it there.
std::vector<std::string> PastBudgetOrTime(int line)
{
	const std::string start = "Error: common/defines.lua:" + std::to_string(line) + ": the script ran past its ";
	return {start + "budget of 100000000 instructions\n", start + "time limit of 5 seconds\n"};
}

void RunCases(const std::vector<SBadStartCase>& cases)
{
	for (const SBadStartCase& c : cases)
	{
		CBadStart start;
		c.prepare(start);
		std::string errors;
		EXPECT_EQ(start.Run(c.arguments, errors), c.exitCode) << c.name << "\n" << errors;
		if (c.otherErrors.empty() || errors != c.otherErrors)
		{
			EXPECT_EQ(errors, c.errors) << c.name;
		}
	}
}

// The line for a localisation folder whose every file is empty: the first five names, then how many more.
std::string EmptyLocalisationError()
{
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TALVORA_DATA_DIR) / "localisation"))
		names.push_back("localisation/" + entry.path().filename().string());
	std::sort(names.begin(), names.end());
	std::string text = "Error: the localisation files hold no text: ";
	const std::size_t shown = std::min<std::size_t>(names.size(), 5);
	for (std::size_t i = 0; i < shown; ++i)
		text += (i == 0 ? "" : ", ") + names[i];
	if (names.size() > shown)
		text += " and " + std::to_string(names.size() - shown) + " more";
	return text + "\n";
}

void WriteProgramFile(const CBadStart& start, const std::string& name, const std::string& bytes)
{
	start.Program().WriteFile(name, bytes);
}
}

// A file the game cannot run without, missing or broken, ends start-up with exit code 1 and one line
// that names the file, the line and what is wrong. Each case starts the program: the table takes a
// second or two.
TEST(BadStart, RequiredFilesMissingOrBrokenEndStartUpWithFileLineAndFault)
{
	RunCases({
		{"missing defines", [](const CBadStart& s) { std::filesystem::remove(s.Program().Path() / "common/defines.lua"); }, "", 1,
			"Error: Could not open file: common/defines.lua\n"},
		{"truncated defines", [](const CBadStart& s) { WriteProgramFile(s, "common/defines.lua", "NDefines = {\n\tNBase = { START_DATE = \"1805.1.1\""); },
			"", 1, "Error: common/defines.lua:2: '}' expected near '<eof>'\n"},
		// The budget ends a looping script after a few tenths of a second.
		{"looping defines", [](const CBadStart& s) { WriteProgramFile(s, "common/defines.lua", "x = 0\nwhile true do x = x + 1 end\n"); },
			"", 1, PastBudgetOrTime(2)[0], PastBudgetOrTime(2)[1]},
		{"empty localisation",
			[](const CBadStart& s) {
				for (const auto& entry : std::filesystem::directory_iterator(s.Program().Path() / "localisation"))
					std::filesystem::resize_file(entry.path(), 0);
			},
			"", 1,
			EmptyLocalisationError()},
		{"no units", [](const CBadStart& s) { std::filesystem::remove_all(s.Program().Path() / "common/units"); }, "", 1,
			"Error: no unit definitions in common/units: the folder is missing or none of its files holds a unit\n"},
	});
}

// A broken file the game can do without is named in one warning line, and the game goes on with the
// defaults; errors inside the game's data files are counted in one line that names the log listing them.
TEST(BadStart, BrokenOptionalFilesAndDataErrorsAreOneLineEach)
{
	// Bytes of no text, as random ones are.
	const std::string RANDOM_WORD("\x93\x01qz\x7F\xFF\0\xA0", 8);
	RunCases({
		{"garbage mod file", [](const CBadStart& s) { s.WriteUserFile("mod/junk.mod", "name = { x }\nqwe rty\n"); }, "user=Probe -mod junk",
			0, "Warning: mod/junk.mod:1: Malformed \"{\"; the game runs without the mod\n"},
		{"missing mod file", [](const CBadStart&) {}, "user=Probe -mod absent", 0,
			"Warning: mod/absent.mod couldn't be opened; the game runs without the mod\n"},
		{"mod file of random bytes", [&RANDOM_WORD](const CBadStart& s) { s.WriteUserFile("mod/junk.mod", RANDOM_WORD + " x \x05="); }, "user=Probe -mod junk",
			0, "Warning: mod/junk.mod:1: Unexpected \"" + RANDOM_WORD + "\"; the game runs without the mod\n"},
		{"garbage sound list", [](const CBadStart& s) { s.WriteUserFile("interface/sound.sfx", "click = { file = \n"); }, "user=Probe", 0,
			"Warning: interface/sound.sfx:2: the file ends inside a block; the game goes on without the sounds it could not read\n"},
	});

	CBadStart brigades;
	brigades.WriteUserFile("common/brigades/FRA.txt", "garbage words { here\n= = }\n");
	std::string errors;
	EXPECT_EQ(brigades.Run("user=Probe", errors), 0);
	EXPECT_EQ(errors, "2 errors were found in the data files; " + brigades.Home().Str() +
		"/Kestrun/Probe/logs/error.log lists them.\n");
	EXPECT_NE(brigades.Home().ReadFile("Kestrun/Probe/logs/error.log").find("Unexpected \"garbage\" in file: common/brigades/FRA.txt"),
		std::string::npos);
}

// A settings file the reader cannot follow is kept under another name, never overwritten, and a fresh
// one with the defaults takes its place.
TEST(BadStart, GarbageSettingsAreKeptAsideAndTheDefaultsUsed)
{
	CBadStart start;
	const std::string garbage = "\x01\x02garbage{{ = \xFF\n";
	start.WriteUserFile("settings.txt", garbage);
	std::string errors;
	EXPECT_EQ(start.Run("user=Probe", errors), 0);
	EXPECT_EQ(errors, "Warning: settings.txt:2: the file ends inside a block; the default settings are used and the file is kept "
					  "as settings.txt.broken\n");
	EXPECT_EQ(start.Home().ReadFile("Kestrun/Probe/settings.txt.broken"), garbage);
	EXPECT_EQ(start.Home().ReadFile("Kestrun/Probe/settings.txt").rfind("gui=\r\n{\r\nlanguage=l_english", 0), 0u);

	start.WriteUserFile("settings.txt", "mouse_speed=fast\n");
	EXPECT_EQ(start.Run("user=Probe", errors), 0);
	EXPECT_NE(errors.find("kept as settings.txt.broken.2"), std::string::npos) << errors;
	EXPECT_EQ(start.Home().ReadFile("Kestrun/Probe/settings.txt.broken"), garbage) << "the first one stays";
	EXPECT_EQ(start.Run("user=Probe", errors), 0);
	EXPECT_EQ(errors, "") << "the defaults written read back without a word";
}

// A folder where the settings file belongs is no settings file: it is named in one warning line and moved aside,
// and the defaults are written in its place.
TEST(BadStart, ASettingsFolderIsKeptAsideAndTheDefaultsUsed)
{
	CBadStart start;
	std::filesystem::create_directories(start.Home().Path() / "Kestrun/Probe/settings.txt/inside");
	std::string errors;
	EXPECT_EQ(start.Run("user=Probe", errors), 0);
	EXPECT_EQ(errors, "Warning: Could not open file: settings.txt: it is a folder; the default settings are used and the file is kept "
					  "as settings.txt.broken\n");
	EXPECT_TRUE(std::filesystem::is_directory(start.Home().Path() / "Kestrun/Probe/settings.txt.broken/inside"));
	EXPECT_EQ(start.Home().ReadFile("Kestrun/Probe/settings.txt").rfind("gui=\r\n{\r\nlanguage=l_english", 0), 0u);
}

// User names that cannot name a folder end the program at once; unknown options and options without
// their value are named with the usage text, and the program goes on.
TEST(BadStart, UserNamesAndOptionsAreChecked)
{
	const std::string usage = "Usage: talvora [option]...\n"
							  "  user=NAME      the user folder's name (default Talvora)\n"
							  "  logpostfix=X   log files are named logs/NAME_X.log\n"
							  "  -debug         also write the debug log channels\n"
							  "  randomlog      log every draw of the synchronised random stream\n"
							  "  -mod NAME      play with the mod mod/NAME.mod\n"
							  "  threads=N      worker threads of the game's parallel passes (default one a core)\n"
							  "  start=Y.M.D    play a game without a window from this start date\n"
							  "  load=NAME      play a game without a window from the saved game NAME\n"
							  "  days=N         play N days without a window (default 0)\n"
							  "  until=Y.M.D    play without a window up to this date\n"
							  "  save=NAME      the save a game without a window ends with (default headless)\n"
							  "  seed=N         the random seed of a new game without a window (default the clock)\n"
							  "  ai=off         a game without a window plays without the computer players' turns\n"
							  "  window         with start= or load=: play that game in the window\n"
							  "  country=TAG    the country the player leads (default none: the computer leads all)\n"
							  "  nudge          open the placement editor of the map's models instead of the menus\n"
							  "  events=FILE    drive the game in the window by a file of input events by frame\n"
							  "  --help         print this text and end\n";
	RunCases({
		{"long user name", [](const CBadStart&) {}, "user=" + std::string(5000, 'a'), 1,
			"Error: the user name \"" + std::string(64, 'a') + "...\" cannot name a user folder: it is longer than 64 characters\n"},
		{"control byte in the user name", [](const CBadStart&) {}, "'user=Pro\tbe'", 1,
			"Error: the user name \"Pro?be\" cannot name a user folder: it holds a control character\n"},
		{"unknown options", [](const CBadStart&) {}, "user=Probe --fullscreen -mod", 0,
			"Warning: unknown option \"--fullscreen\", ignored\nWarning: the option \"-mod\" needs a value, ignored\n" + usage},
		{"a thread count that is no number", [](const CBadStart&) {}, "user=Probe threads=many", 0,
			"Warning: threads=many is no number of threads from 1 to 1024, ignored\n"},
	});
	CBadStart start;
	std::string errors;
	std::string output;
	EXPECT_EQ(start.Run("--help", errors, &output), 0);
	EXPECT_EQ(output, usage);
	EXPECT_EQ(errors, "");
	EXPECT_FALSE(std::filesystem::exists(start.Home().Path() / "Kestrun")) << "help starts nothing";
}

// The words of a game without a window are checked before anything starts; a save that cannot be read
// ends the program after start-up with the reason. Each case starts the program: the table takes two or
// three seconds.
TEST(BadStart, HeadlessWordsAreChecked)
{
	RunCases({
		{"no date", [](const CBadStart&) {}, "user=Probe start=1700.13.1", 1, "Error: start=1700.13.1 is no date of the form year.month.day\n"},
		{"a year beyond the calendar", [](const CBadStart&) {}, "user=Probe until=2147483647.1.1", 1,
			"Error: until=2147483647.1.1 is no date of the form year.month.day\n"},
		{"two set-ups", [](const CBadStart&) {}, "user=Probe start=1700.1.1 load=game", 1,
			"Error: start= and load= both set a game up: give one of them\n"},
		{"no number of days", [](const CBadStart&) {}, "user=Probe days=many", 1, "Error: days=many is no number of days from 0 to 3650000\n"},
		{"a save name with a folder", [](const CBadStart&) {}, "user=Probe days=1 save=../settings", 1,
			"Error: \"../settings\" cannot name a save: a save name is a plain file name, without a folder\n"},
		{"a missing save", [](const CBadStart&) {}, "user=Probe load=lost", 1,
			"Error: Could not read save games/lost.vrn: Could not open file: save games/lost.vrn\n"},
		{"a broken save", [](const CBadStart& s) { s.WriteUserFile("save games/broken.vrn", "date=\"1700.1.1.7\"\n1=\n{\n"); },
			"user=Probe load=broken", 1, "Error: save games/broken.vrn:4: the file ends inside a block (in the block of \"1\")\n"},
		{"a save beyond the calendar", [](const CBadStart& s) { s.WriteUserFile("save games/far.vrn", "date=\"2147483647.99.99.99\"\n"); },
			"user=Probe load=far", 1, "Error: save games/far.vrn:1: key \"date\": \"2147483647.99.99.99\" is no date of the calendar\n"},
		{"a save larger than a save may be",
			[](const CBadStart& s) {
				s.WriteUserFile("save games/huge.vrn", "");
				std::filesystem::resize_file(s.Home().Path() / "Kestrun/Probe/save games/huge.vrn", std::uintmax_t{300} << 20);
			},
			"user=Probe load=huge", 1, "Error: save games/huge.vrn is 300 MiB: a saved game may have at most 256 MiB\n"},
		{"a window game without a display", [](const CBadStart&) {}, "user=Probe window start=1805.3.4", 1,
			"Error: \"window\" opens the game in a window, and there is no display to open it on\n"},
		{"a save word alone", [](const CBadStart&) {}, "user=Probe save=mine", 0,
			"Warning: \"save=\" only shapes a game without a window, which start=, load=, days= or until= asks for; ignored\n"},
	});
}

namespace
{
// Starts the program on the folders and sends it the signal once its setup log holds the mark, 50 ms
// later; with no mark as soon as the log is there, which the program opens after its signal handlers are
// in place (a log of an earlier run is removed first). The program's wait status.
int RunAndSignal(const CBadStart& start, int signal, const std::string& mark)
{
	const std::filesystem::path log = start.Home().Path() / "Kestrun/Probe/logs/setup.log";
	std::filesystem::remove(log);
	const pid_t program = fork();
	if (program < 0)
		return -1;
	if (program == 0)
	{
		if (chdir(start.Program().Str().c_str()) != 0)
			_exit(100);
		setenv("XDG_DATA_HOME", start.Home().Str().c_str(), 1);
		freopen("/dev/null", "w", stderr);
		execl(TALVORA_EXE, TALVORA_EXE, "user=Probe", static_cast<char*>(nullptr));
		_exit(101);
	}
	for (int i = 0; i < 2000 && !(std::filesystem::exists(log) && start.Home().ReadFile("Kestrun/Probe/logs/setup.log").find(mark) != std::string::npos); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	if (!mark.empty())
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	kill(program, signal);
	int status = 0;
	waitpid(program, &status, 0);
	return status;
}

// The sound starts right before the defines run.
const char* const DEFINES_RUNNING = "Sound...";

// A net for a start-up that the script holds for good, not a measure of speed: the error line shows which limit ended
// the script, and a script the limits miss would hold the start-up for minutes. The script's own limit and the rest of
// the start-up take well under ten seconds on an idle machine, but far longer on one whose every core is busy.
constexpr std::chrono::duration<double> HOSTILE_START_UP_BOUND{60.0 * TEST_TIME_STRETCH};

std::string GameDefines()
{
	std::ifstream file(std::filesystem::path(TALVORA_DATA_DIR) / "common/defines.lua", std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

// An interrupt or terminate signal ends the program in order at any point, here in a defines script
// that spends its time in one library call after another, so that only the time limit would end it.
TEST(BadStart, InterruptAndTerminateEndAStartUpThatHangs)
{
	for (int signal : {SIGINT, SIGTERM})
	{
		CBadStart start;
		WriteProgramFile(start, "common/defines.lua",
			"while true do local _ = string.rep('x', 1000000) end\n");
		const int status = RunAndSignal(start, signal, DEFINES_RUNNING);
		ASSERT_TRUE(WIFEXITED(status)) << "ended by its own shutdown, not by the signal";
		EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
		EXPECT_NE(start.Home().ReadFile("Kestrun/Probe/logs/system.log").find("Stopped by signal " + std::to_string(signal)),
			std::string::npos);
	}
}

// Defines that would hold the program for minutes or break the game end start-up within seconds with exit
// code 1 and the line that names the file; a terminate signal while each is read ends the program in order.
TEST(BadStart, HostileDefinesEndStartUpWithinSeconds)
{
	std::string bogusDate = GameDefines();
	const std::size_t date = bogusDate.find("START_DATE = \"1700.1.1\"");
	ASSERT_NE(date, std::string::npos);
	bogusDate.replace(date, std::strlen("START_DATE = \"1700.1.1\""), "START_DATE = \"2147483647.99.99.99\"");
	const struct
	{
		const char* name;
		std::string defines;
		// The lines it may end with.
		std::vector<std::string> errors;
		// Whether the script runs long enough for a signal to reach it; a quick one is signalled at start-up.
		bool lasts;
	} cases[] = {
		{"a loop inside pcall, in a loop", "while true do\n  pcall(function() while true do end end)\nend\n", PastBudgetOrTime(2), true},
		{"a backtracking pattern", "local s = string.rep('a', 5000)\nlocal _ = s:find(string.rep('a*', 20) .. 'b')\n",
			PastBudgetOrTime(2), true},
		// Keys that differ only where Lua's string hash does not look: every one lands in one chain.
		{"strings that collide in the string hash",
			"local keys, n = {}, 0\n"
			"while true do\n"
			"  n = n + 1; local groups, v = {}, n; for g = 1, 24 do local d = v % 1000; v = (v - d) / 1000; groups[g] = "
			"string.format('%03dx', d) end; keys[n] = table.concat(groups)\n"
			"end\n",
			{"Error: common/defines.lua:3: the script ran past its time limit of 5 seconds\n"}, true},
		{"every define 1e308", GameDefines() + "for _, t in pairs(NDefines) do for k in pairs(t) do t[k] = 1e308 end end\n",
			{"Error: common/defines.lua: NBase.YEARS_OF_NATIONALISM is 1e+308, outside its range 0 to 1000\n"}, false},
		{"a start date past the calendar", bogusDate,
			{"Error: common/defines.lua: NBase.START_DATE is \"2147483647.99.99.99\", not a date year.month.day from 0.1.1 to "
			 "9999.12.31\n"},
			false},
	};
	for (const auto& c : cases)
	{
		CBadStart start;
		WriteProgramFile(start, "common/defines.lua", c.defines);
		std::string errors;
		const auto begin = std::chrono::steady_clock::now();
		EXPECT_EQ(start.Run("user=Probe", errors), 1) << c.name;
		EXPECT_LT(std::chrono::steady_clock::now() - begin, HOSTILE_START_UP_BOUND) << c.name;
		EXPECT_NE(std::find(c.errors.begin(), c.errors.end(), errors), c.errors.end()) << c.name << ": " << errors;

		const int status = RunAndSignal(start, SIGTERM, c.lasts ? DEFINES_RUNNING : "");
		ASSERT_TRUE(WIFEXITED(status)) << c.name;
		EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << c.name;
	}
}
