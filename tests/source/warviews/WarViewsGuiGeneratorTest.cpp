// The committed battle windows are exactly what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempDir.h"

TEST(WarViewsGuiGenerator, RegeneratesTheBattleWindowsByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_war_views_gui.py' '" + folder.Str() +
		"/combatview.gui' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	std::ifstream committed(std::string(TALVORA_DATA_DIR) + "/interface/combatview.gui", std::ios::binary);
	std::ostringstream bytes;
	bytes << committed.rdbuf();
	EXPECT_EQ(folder.ReadFile("combatview.gui"), bytes.str());
}
