// The program played in its window on a virtual display, driven by a file of input events by frame: a game set up
// from a start date runs at the top speed, its screen matches the reference picture, and closing the window ends the
// program with the settings saved.
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

TEST(WindowGame, AGameFromAStartDateRunsAtTopSpeedAndClosesWithTheSettingsSaved)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string marker = "# the settings as the test wrote them\n";
	// Without the sky: drawn on a window's device it covers the map, which the picture is to show.
	home.WriteFile("Kestrun/Probe/settings.txt", marker + WINDOW_GAME_SETTINGS);
	const std::string picture = home.Str() + "/frame.png";
	home.WriteFile("events.txt", "# four presses of the speed key: the top speed\n"
								 "2 key Keypad +\n3 key Keypad +\n4 key Keypad +\n5 key Keypad +\n"
								 "180 screenshot " + picture + "\n"
								 "200 close\n");
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' DISPLAY=" +
		server.GetDisplay() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 timeout 900 " + TALVORA_EXE +
		" user=Probe window start=1805.3.4 country=FRA seed=7 events='" + home.Str() + "/events.txt' > '" + home.Str() +
		"/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadWindowGameFile(home.Str() + "/output.txt");
	ASSERT_TRUE(WIFEXITED(status)) << output;
	EXPECT_EQ(WEXITSTATUS(status), 0) << output;

	std::smatch played;
	ASSERT_TRUE(std::regex_search(output, played, std::regex("Played (\\d+) frames in the window from 1805\\.3\\.4\\S* to (\\S+)"))) << output;
	EXPECT_EQ(played[1], "200");
	EXPECT_NE(played[2].str().rfind("1805.3.4", 0), 0u) << "the date advances";

	CPixelImage frame;
	ASSERT_TRUE(CPixelImage::LoadPng(picture, frame));
	EXPECT_TRUE(MatchesReference(frame, TEST_DATA_DIR "/window_game.png"));

	const std::string settings = ReadWindowGameFile(home.Str() + "/Kestrun/Probe/settings.txt");
	EXPECT_EQ(settings.find(marker), std::string::npos) << "the settings were written again at the end";
	EXPECT_NE(settings.find("has_set_language=yes"), std::string::npos) << settings;
	// The interface started without an error line.
	for (const char* log : {"error.log", "system_error.log"})
		EXPECT_EQ(ReadWindowGameFile(home.Str() + "/Kestrun/Probe/logs/" + log), "") << log;
}

// The player on the map: resting on the capital shows its tooltip in the terrain mode, a click opens its panel,
// the diplomacy mode's tooltip follows, and a box around the capital's army with a right-click on a neighbour
// orders the army there (the arrow of its move shows); fast forward to the next month, and the army stands there.
TEST(WindowGame, TheCapitalsTooltipPanelAndAnArmysOrderByTheMouse)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string folder = home.Str() + "/";
	const std::string output = RunWindowGame(server, home,
		"12 move @307-40 @307+30\n"
		"20 screenshot " + folder + "terrain.png\n"
		"22 click @307-40 @307+30\n"
		"26 screenshot " + folder + "panel.png\n"
		"# the diplomacy map mode's button\n"
		"28 click 647 20\n"
		"30 move @307-40 @307+30\n"
		"40 screenshot " + folder + "diplomacy.png\n"
		"# a box around the army's counter, below the fleet's\n"
		"42 press @307-60 @307+50\n"
		"44 move @307+20 @307+80\n"
		"45 release @307+80 @307+100\n"
		"48 rightclick @310 @310\n"
		"52 screenshot " + folder + "order.png\n"
		"# fast forward to the next month, long enough for the army's march, with no event pausing it\n"
		"54 fastforward\n"
		"55 fastforward\n"
		"56 screenshot " + folder + "arrived.png\n"
		"58 close\n",
		"1805.3.4", WINDOW_GAME_SETTINGS + "pause_on_event = no\n");
	EXPECT_NE(output.find("Played 58 frames in the window from 1805.3.4.0 to 1805.4.1."), std::string::npos) << output;
	ExpectWindowGameParts(folder, {
		{"terrain.png", 760, 600, 264, 120, "/map_tooltip_terrain.png"},
		{"panel.png", 0, 156, 256, 384, "/map_province_panel.png"},
		{"diplomacy.png", 760, 600, 264, 120, "/map_tooltip_diplomacy.png"},
		{"order.png", 440, 300, 200, 200, "/map_move_order.png"},
		{"arrived.png", 480, 430, 160, 70, "/map_move_arrived.png"},
	});
}

// Paused with the Pause key, the pause shows over the map, and a box being dragged around the capital's army shows
// its outline.
TEST(WindowGame, ThePauseAndTheOutlineOfABoxBeingDragged)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string picture = home.Str() + "/paused.png";
	const std::string output = RunWindowGame(server, home,
		"10 key Pause\n"
		"12 press @307-60 @307-40\n"
		"14 move @307+20 @307+10\n"
		"16 screenshot " + picture + "\n"
		"17 release @307+80 @307+40\n"
		"20 close\n");
	EXPECT_NE(output.find("Played 20 frames"), std::string::npos) << output;
	CPixelImage frame;
	ASSERT_TRUE(CPixelImage::LoadPng(picture, frame));
	EXPECT_TRUE(MatchesReference(CropWindowGame(frame, 300, 200, 520, 480), TEST_DATA_DIR "/map_paused_drag.png"));
}

// Quitting through the game menu ends the program as closing the window does, with the line of the frames played,
// once: in a game of the command line and in one begun from the front end's single-player setup.
TEST(WindowGame, QuittingThroughTheGameMenuPrintsTheFramesPlayedOnce)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	const struct
	{
		const char* name;
		std::string words;
		std::string events;
		const char* played;
	} cases[] = {
		{"a game of the command line", "window start=1805.3.4 country=FRA seed=7",
			"10 key Escape\n14 click #menu_quit_button\n18 click #AgreeButton\n40 close\n",
			"Played 19 frames in the window from 1805\\.3\\.4\\S* to 1805\\.3\\.4\\S*\n"},
		{"a game of the front end", "",
			"0 waitlog Main menu in place\n20 click #single_player_button\n"
			"# the Brennish Crown on the map of the setup\n40 click 440 380\n55 click #play_button\n"
			"90 key Escape\n94 click #menu_quit_button\n98 click #AgreeButton\n120 close\n",
			"Played \\d+ frames in the window from 1700\\.1\\.1\\S* to 1700\\.1\\.1\\S*\n"},
	};
	for (const auto& c : cases)
	{
		CTempDir home;
		home.WriteFile("Kestrun/Probe/settings.txt",
			"gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 768 } fullScreen = no }\n"
			"mapRenderingOptions = { draw_sky = no }\nhints = no\nexclamation = no\n");
		home.WriteFile("events.txt", c.events);
		const std::string output =
			RunTalvoraProgram(WindowGameDisplay(server), home, c.words + " events='" + home.Str() + "/events.txt'");
		std::smatch played;
		EXPECT_TRUE(std::regex_search(output, played, std::regex(c.played))) << c.name << ":\n" << output;
		EXPECT_EQ(output.find("Played"), output.rfind("Played")) << c.name << ": once\n" << output;
	}
}

// The settings a run without a screen writes name the language without the flag that it was chosen: a start on a
// screen afterwards knows the language and goes on to the game's data without the language screen, whose close
// would end the program before them.
TEST(WindowGame, TheSettingsOfAHeadlessRunNeedNoLanguageScreen)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	RunTalvoraProgram("", home, "start=1805.3.4 days=0 seed=7 ai=off");
	const std::string written = ReadWindowGameFile(home.Str() + "/Kestrun/Probe/settings.txt");
	ASSERT_NE(written.find("language=l_english"), std::string::npos) << written;
	ASSERT_EQ(written.find("has_set_language"), std::string::npos) << written;
	home.WriteFile("events.txt", "0 close\n");
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home, "events='" + home.Str() + "/events.txt'");
	const std::string setup = ReadWindowGameFile(home.Str() + "/Kestrun/Probe/logs/setup.log");
	EXPECT_NE(setup.find("Initialized"), std::string::npos) << "the data loaded: no language screen took the close\n" << setup;
	EXPECT_NE(output.find("Played 0 frames in the window"), std::string::npos) << output;
}

// A saved game played on in the window: its line of the frames played gives the dates this run played between, from
// the saved date, not the date the campaign began.
TEST(WindowGame, TheFramesPlayedOfALoadedGameStartAtItsSavedDate)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	const std::string saved = RunTalvoraProgram("", home, "start=1805.3.4 days=3 seed=7 ai=off save=later");
	ASSERT_NE(saved.find("Played 3 days up to 1805.3.7"), std::string::npos) << saved;
	home.WriteFile("events.txt", "3 close\n");
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home,
		"window load=later country=FRA events='" + home.Str() + "/events.txt'");
	EXPECT_NE(output.find("Played 3 frames in the window from 1805.3.7"), std::string::npos) << output;
}
