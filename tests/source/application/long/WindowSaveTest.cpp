// The game menu played in the program's window on a virtual display: the menu button opens the menu, its save button
// the save page with the proposed name, and the save button writes the game under that name, which loads again; and a
// game played by the mouse and the keyboard up to a save by a name of the player's.
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(WindowSave, TheMenuSavesUnderTheProposedNameAndTheSaveLoads)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	const std::string menu = home.Str() + "/menu.png";
	const std::string savePage = home.Str() + "/save_page.png";
	// The menu button of the bar, then the menu's save button, then the save page's save button.
	home.WriteFile("events.txt", "10 click 36 20\n"
								 "14 screenshot " + menu + "\n"
								 "20 click 512 242\n"
								 "24 screenshot " + savePage + "\n"
								 "30 click 444 482\n"
								 "40 close\n");
	RunTalvoraProgram(WindowGameDisplay(server), home, "window start=1805.3.4 country=FRA seed=7 events='" + home.Str() + "/events.txt'");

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
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home, "load=" + saved + " days=1");
	EXPECT_NE(output.find("Played 1 days up to 1805.3."), std::string::npos) << output;
}

namespace
{
// The state checksum the game log gives after the words of the line (up to the end of that line); empty when it
// has no such line.
std::string LoggedChecksum(const CTempDir& home, const std::string& words)
{
	const std::string log = ReadWindowGameFile(home.Str() + "/Kestrun/Probe/logs/game.log");
	const std::string line = words + " with the state checksum ";
	const std::size_t at = log.find(line);
	if (at == std::string::npos)
		return std::string();
	const std::size_t start = at + line.size();
	return log.substr(start, log.find_first_of("\r\n", start) - start);
}
}

// The player's way through a game in the window: a click opens province 307, a box round its army's counter (drawn
// below the province's place) and a right-click order the army on, Escape clears the selection, then opens and
// closes the menu; the menu saves the game as "e2e", and that save loads without a window, with the player seated at
// FRA again, to the state checksum it was written with.
TEST(WindowSave, AGameIsPlayedSavedByNameAndLoadsWithItsChecksum)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	const std::string folder = home.Str() + "/";
	std::string erase;
	for (int i = 0; i < 24; ++i)
		erase += "46 key Backspace\n";
	home.WriteFile("events.txt", "4 click @307-40 @307+30\n"
								 "8 screenshot " + folder + "province.png\n"
								 "10 press @307-60 @307+20\n"
								 "12 move @307+20 @307+60\n"
								 "13 release @307+80 @307+100\n"
								 "16 rightclick @310 @310\n"
								 "20 key Escape\n"
								 "24 key Escape\n"
								 "28 screenshot " + folder + "escape_menu.png\n"
								 "30 key Escape\n"
								 "34 screenshot " + folder + "closed.png\n"
								 "36 click 36 20\n"
								 "40 click 512 242\n"
								 "44 screenshot " + folder + "save_page.png\n" +
								 erase + "47 text e2e\n"
								 "50 click 444 482\n"
								 "56 close\n");
	RunTalvoraProgram(WindowGameDisplay(server), home, "window start=1805.3.4 country=FRA seed=7 events='" + folder + "events.txt'");

	// The province panel at the left; the menu's place in the middle of the screen.
	ExpectWindowGameParts(folder, {
		{"province.png", 0, 156, 256, 384, "/e2e_province.png"},
		{"escape_menu.png", 356, 186, 312, 348, "/e2e_escape_menu.png"},
		{"closed.png", 356, 186, 312, 348, "/e2e_menu_closed.png"},
		{"save_page.png", 356, 186, 312, 348, "/e2e_save_page.png"},
	});
	ASSERT_TRUE(std::filesystem::is_regular_file(home.Path() / "Kestrun/Probe/save games/e2e.vrn"));
	const std::string written = LoggedChecksum(home, "Saved save games/e2e.vrn");
	ASSERT_FALSE(written.empty());

	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home, "load=e2e country=FRA days=0 save=again");
	EXPECT_NE(output.find("Played 0 days"), std::string::npos) << output;
	EXPECT_EQ(LoggedChecksum(home, "Seated Probe at FRA"), written);
	EXPECT_FALSE(LoggedChecksum(home, "Loaded save games/e2e.vrn").empty());
}
