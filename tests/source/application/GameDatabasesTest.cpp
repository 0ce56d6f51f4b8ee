#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

// The program started on the sample data reads the modifiers without a data error and announces them on the setup log.
TEST(GameDatabases, StartUpAnnouncesTheStaticModifiers)
{
	CTempDir home;
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " + TALVORA_EXE +
		" user=Probe -debug > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	const std::string setup = home.ReadFile("Kestrun/Probe/logs/setup.log");
	EXPECT_NE(setup.find("]: Static Modifiers Initialized\r\n"), std::string::npos) << setup;
	const std::string errors = home.ReadFile("Kestrun/Probe/logs/error.log");
	EXPECT_EQ(errors.find("modifier"), std::string::npos) << errors;
}
