// The short screen tour (tools/tour.sh --short): the front end of a first start at 1024 x 768 on a virtual display,
// a picture of each page, and error logs without a line.
#include "TempDir.h"
#include "TalvoraPrograms.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Tour, TheShortTourShowsTheFrontEndWithCleanLogs)
{
	if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
		GTEST_SKIP() << "Xvfb is not installed";
	CTempDir folder;
	const std::string command = std::string("TALVORA_BUILD='") + TALVORA_BINARY_DIR + "' '" + TALVORA_SOURCE_DIR + "/tools/tour.sh' --short '" +
		folder.Str() + "' > '" + folder.Str() + "/tour.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadTalvoraProgramFile(folder.Str() + "/tour.txt");
	ASSERT_TRUE(WIFEXITED(status)) << output;
	EXPECT_EQ(WEXITSTATUS(status), 0) << output;
	for (const char* picture : {"01_language.png", "02_main_menu.png", "03_single_player_setup.png", "05_multiplayer_menu.png",
			 "06_settings_game.png", "10_credits.png"})
		EXPECT_TRUE(std::filesystem::is_regular_file(folder.Str() + "/1024x768/" + picture)) << picture << "\n" << output;
}
