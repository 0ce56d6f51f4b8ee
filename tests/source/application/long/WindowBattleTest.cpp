// A battle played in the program's window on a virtual display: GBR's army (at war with FRA since 1805.2.10) stands
// in province 307 with FRA's army; once the battle is on, FRA's army selected by the mouse shows the battle view, and
// the end of the battle shows the land report.
#include "PixelImage.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace
{
std::string ReadWindowBattleFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
}

// Runs the program with the arguments as the user Probe of the home folder; its output.
std::string RunWindowBattle(const std::string& environment, const CTempDir& home, const std::string& arguments)
{
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' " + environment +
		" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 timeout 900 " + TALVORA_EXE + " user=Probe " + arguments + " > '" +
		home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadWindowBattleFile(home.Str() + "/output.txt");
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	return output;
}

// The part of the picture from the corner, of the size.
CPixelImage CropWindowBattle(const CPixelImage& image, int left, int top, int width, int height)
{
	CPixelImage part(width, height);
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
			part.SetPixel(x, y, image.GetPixel(left + x, top + y));
	}
	return part;
}

// The save of 1805.3.4 with GBR's army, at home on its island, moved into province 307 onto FRA's army.
void WriteBattleSave(const CTempDir& home)
{
	RunWindowBattle("", home, "start=1805.3.4 days=0 seed=7 ai=off save=battle");
	const std::string path = "Kestrun/Probe/save games/battle.vrn";
	std::string save = home.ReadFile(path);
	const std::regex gbrArmy("id\\s*=\\s*\\{\\s*id\\s*=\\s*101750\\s+type\\s*=\\s*41\\s*\\}[^{}]*?location\\s*=\\s*(130)\\b");
	std::smatch army;
	ASSERT_TRUE(std::regex_search(save, army, gbrArmy)) << "GBR's army at 130 in the save";
	save.replace(army.position(1), army.length(1), "307");
	home.WriteFile(path, save);
}
}

TEST(WindowBattle, TheArmyInBattleShowsTheBattleViewAndItsEndTheLandReport)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	home.WriteFile("Kestrun/Probe/settings.txt",
		"gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } fullScreen = no }\n"
		"mapRenderingOptions = { draw_sky = no }\n");
	WriteBattleSave(home);
	if (HasFatalFailure())
		return;
	const std::string folder = home.Str() + "/";
	home.WriteFile("events.txt", "# a box around FRA's army once the battle is on\n"
								 "92 press @307-60 @307-40\n"
								 "94 move @307+20 @307+10\n"
								 "95 release @307+80 @307+40\n"
								 "98 screenshot " + folder + "battle.png\n"
								 "# the battle ends on 9 March\n"
								 "380 screenshot " + folder + "report.png\n"
								 "381 close\n");
	const std::string output = RunWindowBattle("DISPLAY=" + server.GetDisplay() + " SDL_VIDEODRIVER=x11", home,
		"window load=battle country=FRA events='" + folder + "events.txt'");
	EXPECT_NE(output.find("Played 381 frames"), std::string::npos) << output;
	const struct
	{
		const char* picture;
		int left, top, width, height;
		const char* reference;
	} parts[] = {
		{"battle.png", 15, 121, 480, 325, "/window_battle_view.png"},
		{"report.png", 290, 188, 446, 344, "/window_land_report.png"},
	};
	for (const auto& part : parts)
	{
		CPixelImage frame;
		ASSERT_TRUE(CPixelImage::LoadPng(folder + part.picture, frame)) << part.picture;
		EXPECT_TRUE(MatchesReference(CropWindowBattle(frame, part.left, part.top, part.width, part.height), std::string(TEST_DATA_DIR) + part.reference))
			<< part.picture;
	}
}
