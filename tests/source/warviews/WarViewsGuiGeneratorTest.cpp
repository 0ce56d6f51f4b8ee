// The committed war view windows are exactly what their generators write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempDir.h"

TEST(WarViewsGuiGenerator, RegeneratesTheBattleWindowsByteForByte)
{
	const struct
	{
		const char* generator;
		const char* file;
	} generated[] = {{"make_war_views_gui.py", "combatview.gui"}, {"make_flank_designer_gui.py", "flankdesigner.gui"}};
	for (const auto& g : generated)
	{
		const CTempDir folder;
		// The quotes keep paths with spaces whole in the shell. The generator's output is
		// discarded, so its exit status alone tells whether it ran.
		const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/" + g.generator + "' '" +
			folder.Str() + "/" + g.file + "' > /dev/null 2>&1";
		ASSERT_EQ(std::system(command.c_str()), 0) << g.generator;
		// Read as binary, so that line endings count too. A committed file that cannot be opened
		// yields an empty string and so differs from any generated content.
		std::ifstream committed(std::string(TALVORA_DATA_DIR) + "/interface/" + g.file, std::ios::binary);
		std::ostringstream bytes;
		bytes << committed.rdbuf();
		EXPECT_EQ(folder.ReadFile(g.file), bytes.str()) << g.file;
	}
}
