/*
 * Runs the built program as a separate process and judges it by its exit status and the logs it
 * leaves in a temporary data home.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

// The program started on the sample data reads the databases without a data error and announces them on the setup log in order.
TEST(GameDatabases, StartUpAnnouncesTheDatabasesInOrder)
{
	CTempDir home;
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " + TALVORA_EXE +
		" user=Probe -debug > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	const std::string setup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	std::size_t previous = 0;
	for (const char* line : {"]: Static Modifiers Initialized\r\n", "]: Trait #0 tag = null", "]: Traits Modifiers Initialized\r\n",
			 "]: UNITS loaded common/units/land.txt' #18\r\n", "]: Subunit database Initialized\r\n",
			 "]: Brigade database Initialized\r\n"})
	{
		// A missing line gives npos, which passes the order check but fails the first one, and
		// then the order check of any line after it.
		const std::size_t at = setup.find(line);
		EXPECT_NE(at, std::string::npos) << line << "\n" << setup;
		EXPECT_GT(at, previous) << line;
		previous = at;
	}
	const std::string errors = home.ReadFile("Kestrun/Probe/logs/error.log");
	// "rigade" lacks its first letter to match both "Brigade" and "brigade".
	for (const char* fault : {"modifier", "unit", "rigade", "Unexpected", "Error"})
		EXPECT_EQ(errors.find(fault), std::string::npos) << fault << "\n" << errors;
	EXPECT_EQ(home.ReadFile("Kestrun/Probe/logs/system_error.log").find("Error"), std::string::npos);
}
