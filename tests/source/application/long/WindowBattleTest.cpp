// A battle played in the program's window on a virtual display: GBR's army (at war with FRA since 1805.2.10) stands
// in province 307 with FRA's army; once the battle is on, FRA's army selected by the mouse shows the battle view, and
// the end of the battle shows the land report.
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// The save of 1805.3.4 with GBR's army, at home on its island, moved into province 307 onto FRA's army.
void WriteBattleSave(const CTempDir& home)
{
	RunTalvoraProgram("", home, "start=1805.3.4 days=0 seed=7 ai=off save=battle");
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
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	WriteBattleSave(home);
	if (HasFatalFailure())
		return;
	const std::string folder = home.Str() + "/";
	home.WriteFile("events.txt", "# a box around the battle's counter below the province, where FRA's army is seen once the battle is on\n"
								 "92 press @307-80 @307+58\n"
								 "93 move @307-30 @307+75\n"
								 "94 release @307+20 @307+92\n"
								 "95 move @307+80 @307+40\n"
								 "98 screenshot " + folder + "battle.png\n"
								 "# the battle ends on 9 March\n"
								 "380 screenshot " + folder + "report.png\n"
								 "381 close\n");
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home,
		"window load=battle country=FRA events='" + folder + "events.txt'");
	EXPECT_NE(output.find("Played 381 frames"), std::string::npos) << output;
	ExpectWindowGameParts(folder, {
		{"battle.png", 511, 171, 480, 325, "/window_battle_view.png"},
		{"report.png", 290, 188, 446, 344, "/window_land_report.png"},
	});
}
