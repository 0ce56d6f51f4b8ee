#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempDir.h"

TEST(ProgramRun, StartsAndExitsCleanly)
{
	CTempDir home;
	std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME=" + home.Str() + " " + TALVORA_EXE + " > /dev/null 2>&1";
	EXPECT_EQ(std::system(command.c_str()), 0);
}
