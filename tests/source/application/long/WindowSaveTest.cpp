// The game menu played in the program's window on a virtual display: the menu button opens the menu, its save button
// the save page with the proposed name, and the save button writes the game under that name, which loads again.
#include "PixelImage.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string ReadWindowSaveFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
}

// Runs the program in the window of the virtual display with the events; its output.
std::string RunWindowSave(const CXvfbServer& server, const CTempDir& home, const std::string& arguments)
{
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' DISPLAY=" +
		server.GetDisplay() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 timeout 900 " + TALVORA_EXE +
		" user=Probe " + arguments + " > '" + home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadWindowSaveFile(home.Str() + "/output.txt");
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	return output;
}
}

TEST(WindowSave, TheMenuSavesUnderTheProposedNameAndTheSaveLoads)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt", "gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } "
												 "fullScreen = no }\nmapRenderingOptions = { draw_sky = no }\n");
	const std::string menu = home.Str() + "/menu.png";
	const std::string savePage = home.Str() + "/save_page.png";
	// The menu button of the bar, then the menu's save button, then the save page's save button.
	home.WriteFile("events.txt", "10 click 36 20\n"
								 "14 screenshot " + menu + "\n"
								 "20 click 512 262\n"
								 "24 screenshot " + savePage + "\n"
								 "30 click 444 502\n"
								 "40 close\n");
	RunWindowSave(server, home, "window start=1805.3.4 country=FRA seed=7 events='" + home.Str() + "/events.txt'");

	for (const auto& [picture, reference] : {std::pair{menu, "window_menu.png"}, std::pair{savePage, "window_save_page.png"}})
	{
		CPixelImage frame;
		ASSERT_TRUE(CPixelImage::LoadPng(picture, frame)) << picture;
		EXPECT_TRUE(MatchesReference(frame, std::string(TEST_DATA_DIR) + "/" + reference));
	}
	const std::filesystem::path saves = home.Path() / "Kestrun/Probe/save games";
	ASSERT_TRUE(std::filesystem::is_directory(saves));
	std::string saved;
	for (const auto& entry : std::filesystem::directory_iterator(saves))
		saved = entry.path().filename().string();
	EXPECT_EQ(saved.rfind("Frankmark1805_03_04_", 0), 0u) << saved;

	// The saved game loads and plays on without a window.
	const std::string output = RunWindowSave(server, home, "load=" + saved + " days=1");
	EXPECT_NE(output.find("Played 1 days up to 1805.3."), std::string::npos) << output;
}
