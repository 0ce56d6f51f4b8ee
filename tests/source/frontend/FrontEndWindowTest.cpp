// The program started plainly on a virtual display: it opens the front end, F11 writes the first numbered
// screenshot into the user folder, and closing the window ends the program with exit code 0.
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Runs the built program as a child process through the shell, with a temporary home folder and a
// scripted list of events in place of a user, then judges it from outside by its exit status,
// files and log.
TEST(FrontEndWindow, APlainStartOpensTheFrontEndWhereF11TakesAScreenshot)
{
	CXvfbServer server(1280, 1024);
	// Without a display server the test is skipped, not failed.
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	// The path has to agree with XDG_DATA_HOME and user=Probe in the command below.
	home.WriteFile("Kestrun/Probe/settings.txt",
		"gui = { language = l_english has_set_language = yes } graphics = { size = { x = 800 y = 600 } fullScreen = no }\n");
	home.WriteFile("events.txt", "# a screenshot of the front end, then the window closes\n20 key F11\n30 close\n");
	// A hung program is ended by timeout, whose status 124 then fails the exit code check.
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' DISPLAY=" +
		server.GetDisplay() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 timeout 900 " +
		TALVORA_EXE + " user=Probe events='" + home.Str() + "/events.txt' > '" + home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	std::ifstream outputFile(home.Path() / "output.txt", std::ios::binary);
	const std::string output(std::istreambuf_iterator<char>(outputFile), {});
	// WEXITSTATUS has a meaning only after a normal exit, hence the assertion first.
	ASSERT_TRUE(WIFEXITED(status)) << output;
	EXPECT_EQ(WEXITSTATUS(status), 0) << output;
	const std::filesystem::path user = home.Path() / "Kestrun/Probe";
	EXPECT_TRUE(std::filesystem::is_regular_file(user / "Screenshots/Talvora_1.png")) << output;
	// One F11 event must leave exactly one picture.
	EXPECT_FALSE(std::filesystem::exists(user / "Screenshots/Talvora_2.png"));
	std::ifstream timeLog(user / "logs/game.log", std::ios::binary);
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(timeLog), {}).find("Launching"), std::string::npos) << "no game was launched";
}
