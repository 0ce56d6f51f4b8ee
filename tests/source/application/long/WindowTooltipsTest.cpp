// The tooltips of the running game in its window: the treasury's figures in the top bar, an army's map icon, the
// selected army's panel and a row of the triggered-modifier list (opened by typing m) each explain themselves where
// the mouse rests.
#include "WindowGame.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowTooltips, TheTopBarAMapIconAUnitPanelAndTheModifierListExplainThemselves)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string folder = home.Str() + "/";
	const std::string output = RunWindowGame(server, home,
		"# the treasury's figure in the top bar\n"
		"10 move 372 98\n"
		"40 screenshot " + folder + "money.png\n"
		"# the capital's army on the map: its counter, two counters' heights below the capital's name, under the fleet's\n"
		"42 move @307 @307+66\n"
		"70 screenshot " + folder + "mapicon.png\n"
		"# the army selected, and the size in its panel\n"
		"72 click @307 @307+66\n"
		"76 move 150 289\n"
		"100 screenshot " + folder + "unit.png\n"
		"# the selection cleared, the first row of the modifier list\n"
		"102 key Escape\n"
		"104 text m\n"
		"106 move 100 215\n"
		"130 screenshot " + folder + "modifiers.png\n"
		"132 close\n");
	EXPECT_NE(output.find("Played 132 frames"), std::string::npos) << output;
	ExpectWindowGameParts(folder, {
		{"money.png", 340, 80, 320, 200, "/tooltip_money.png"},
		{"mapicon.png", 500, 330, 280, 170, "/tooltip_map_icon.png"},
		{"unit.png", 0, 160, 512, 360, "/tooltip_unit.png"},
		{"modifiers.png", 0, 160, 512, 384, "/tooltip_modifier_list.png"},
	});
}
