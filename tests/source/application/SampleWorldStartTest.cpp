#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

// The game's own data starts the program in debug mode without a single error line, and the databases
// announce themselves on the setup log in their order.
TEST(SampleWorldStart, LoadsEveryDatabaseInOrderWithEmptyErrorLogs)
{
	CTempDir home;
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " +
		TALVORA_EXE + " user=Probe -debug > '" + home.Str() + "/output.txt' 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0) << home.ReadFile("output.txt");
	for (const char* log : {"error.log", "system_error.log"})
		EXPECT_EQ(home.ReadFile(std::string("Kestrun/Probe/logs/") + log), "") << log;
	const std::string setup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	std::size_t previous = 0;
	for (const char* line : {"]: Static Modifiers Initialized\r\n", "]: Government #1 tag = absolute_monarchy",
			 "]: GovernmentDatabase Initialized\r\n", "]: Building #1 tag = fort_palisade",
			 "]: BuildingDatabase Initialized\r\n", "]: CountryDatabase Initialized\r\n",
			 "]: Idea Group #1 tag = land_ideas", "]: IdeaDatabase Initialized\r\n",
			 "]: Culture Group #1 tag = western", "]: CultureDatabase Initialized\r\n", "]: Trait #0 tag = null",
			 "]: Traits Modifiers Initialized\r\n", "]: On Actions Initialized\r\n",
			 "]: Map Initialized\r\n", "]: CCityConnectionDatabase Modifiers Initialized\r\n", "]: UNITS loaded common/units/land.txt' #19\r\n",
			 "]: Subunit database Initialized\r\n", "]: Brigade database Initialized\r\n",
			 "]: Military Leaders database Initialized\r\n", "]: Triggered Modifiers Initialized\r\n",
			 "]: Revolt Triggers Initialized\r\n", "]: Rebel Type #0 tag = ", "]: Rebel Types Initialized\r\n",
			 "]: CCombatCommandDatabase Modifiers Initialized\r\n", "]: History Initialized\r\n"})
	{
		const std::size_t at = setup.find(line);
		EXPECT_NE(at, std::string::npos) << line << "\n" << setup;
		EXPECT_GT(at, previous) << line;
		previous = at;
	}
	// The interface art was read.
	EXPECT_NE(home.ReadFile("Kestrun/Probe/logs/time.log").find("]: Loading .gfx files <"), std::string::npos);
	// The naval distances of the map were computed and cached in the user folder.
	EXPECT_TRUE(std::filesystem::is_regular_file(home.Path() / "Kestrun/Probe/map/cache/navaldist.bin"));
	const std::string output = home.ReadFile("output.txt");
	EXPECT_NE(output.find("Loaded sound sound/march.wav"), std::string::npos) << output;
	EXPECT_EQ(output.find("Couldn't load file"), std::string::npos) << output;
}
