#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "TempDir.h"

// The game cannot run without the rebels: a country list without "REB" ends the start-up with a message naming
// the file and exit code 1.
TEST(CountryStart, ACountryListWithoutRebelsEndsTheStartUp)
{
	CTempDir home;
	home.WriteFile("Kestrun/Probe/mod/norebels.mod", "name = \"No Rebels\"\nextend = common\n");
	home.WriteFile("Kestrun/Probe/mod/norebels/common/countries.txt", "FRA = \"countries/Frankmark.txt\"\n");
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " +
		TALVORA_EXE + " user=Probe -mod norebels > '" + home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 1);
	const std::string output = home.ReadFile("output.txt");
	EXPECT_NE(output.find("countries.txt has no country REB"), std::string::npos) << output;
}
