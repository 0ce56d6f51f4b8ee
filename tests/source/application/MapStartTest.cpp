#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

// A map file the game cannot run without ends start-up with a message naming it and exit code 1;
// here a mod replaces the map folder with one whose default.map names a definitions file it lacks.
TEST(MapStart, EndsStartUpWhenAMapFileIsMissing)
{
	CTempDir home;
	home.WriteFile("Kestrun/Probe/mod/brokenmap.mod", "name = \"Broken Map\"\nreplace = map\n");
	home.WriteFile("Kestrun/Probe/mod/brokenmap/map/default.map", "max_provinces = 3\ndefinitions = \"definition.csv\"\n");
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " +
		TALVORA_EXE + " user=Probe -mod brokenmap > '" + home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 1);
	const std::string output = home.ReadFile("output.txt");
	EXPECT_NE(output.find("Could not open file: mod/brokenmap/map/definition.csv"), std::string::npos) << output;
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/logs/setup.log").find("Map Initialized"), std::string::npos);
}
