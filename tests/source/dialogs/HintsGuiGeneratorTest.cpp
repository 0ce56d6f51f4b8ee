// The committed windows of the context help are exactly what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempDir.h"

TEST(HintsGuiGenerator, RegeneratesTheHintWindowsByteForByte)
{
	const CTempDir folder;
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_hints_gui.py' '" + folder.Str() +
		"/hints.gui' > /dev/null 2>&1";
	ASSERT_EQ(std::system(command.c_str()), 0);
	std::ifstream committed(std::string(TALVORA_DATA_DIR) + "/interface/hints.gui", std::ios::binary);
	std::ostringstream bytes;
	bytes << committed.rdbuf();
	EXPECT_EQ(folder.ReadFile("hints.gui"), bytes.str());
}
