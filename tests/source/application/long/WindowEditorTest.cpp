// The placement editor run in the program's window on a virtual display: a province picked on the map shows the
// editor's window with its places, a button moves the chosen place, the marks are saved, and closing ends the
// program with exit code 0.
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(WindowEditor, APickedProvinceIsEditedAndTheMarksSaved)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt", "gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } "
												 "fullScreen = no }\nmapRenderingOptions = { draw_sky = no }\n");
	// A province under the middle of the screen, then "X +", "Check" and "Save" of the window at the upper right.
	home.WriteFile("events.txt", "20 click 400 360\n"
								 "30 click 838 299\n"
								 "35 click 966 263\n"
								 "40 click 966 371\n"
								 "45 screenshot " + home.Str() + "/editor.png\n"
								 "50 close\n");
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home, "nudge events='" + home.Str() + "/events.txt'");
	ExpectWindowGameParts(home.Str(), {{"/editor.png", 732, 16, 276, 420, "/window_editor.png"}});
	const std::filesystem::path marks = home.Path() / "Kestrun/Probe/nudge_check.bin";
	ASSERT_TRUE(std::filesystem::exists(marks)) << output;
	EXPECT_EQ((std::filesystem::file_size(marks) - 4) % 5, 0u);
}
