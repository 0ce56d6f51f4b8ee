#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// Runs the history generator with the options and the folder it reads the map from and writes into.
int RunGenerator(const std::string& options, const std::string& folder)
{
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_history.py' " + options +
		" '" + folder + "' > /dev/null 2>&1";
	return std::system(command.c_str());
}

std::string ReadBytes(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
	std::filesystem::create_directories(path.parent_path());
	std::ofstream(path, std::ios::binary) << text;
}
}

// The committed history of the sample world is exactly what the generator writes from the sample map.
TEST(HistoryGenerator, RegeneratesTheSampleHistoryByteForByte)
{
	const CTempDir folder;
	const std::filesystem::path data(TALVORA_DATA_DIR);
	std::filesystem::create_directories(folder.Path() / "map");
	std::filesystem::copy_file(data / "map/definition.csv", folder.Path() / "map/definition.csv");
	ASSERT_EQ(RunGenerator("", folder.Str()), 0);
	int files = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "history"))
	{
		if (!entry.is_regular_file())
			continue;
		const std::filesystem::path relative = std::filesystem::relative(entry.path(), data);
		EXPECT_EQ(ReadBytes(folder.Path() / relative), ReadBytes(entry.path())) << relative;
		++files;
	}
	int written = 0;
	for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "history"))
		written += entry.is_regular_file() ? 1 : 0;
	EXPECT_EQ(files, written);
	EXPECT_EQ(files, 312 + 13 + 4 + 2 + 24)
		<< "every land province, the countries and the rebels, diplomacy, wars, the forces of twelve countries at two dates";
}

// For the stress world every country gets a block of the land provinces and a history of its own; the sea gets none.
TEST(HistoryGenerator, ShareTheStressWorldsLandAmongItsCountries)
{
	const CTempDir folder;
	WriteText(folder.Path() / "map/definition.csv",
		"province;red;green;blue;name\n1;1;1;1;Aa\n2;2;2;2;Bb\n3;3;3;3;Cc\n4;4;4;4;Dd\n5;5;5;5;Sea\n");
	WriteText(folder.Path() / "map/default.map", "max_provinces = 6\nsea_starts = {\n\t5\n}\n");
	WriteText(folder.Path() / "common/countries.txt", "AAA = \"countries/A.txt\"\nBBB = \"countries/B.txt\"\nREB = \"countries/R.txt\"\n");
	ASSERT_EQ(RunGenerator("--stress", folder.Str()), 0);
	const std::string first = ReadBytes(folder.Path() / "history/Provinces/1 - Aa.txt");
	EXPECT_NE(first.find("owner = AAA"), std::string::npos) << first;
	EXPECT_NE(ReadBytes(folder.Path() / "history/Provinces/4 - Dd.txt").find("owner = BBB"), std::string::npos);
	EXPECT_FALSE(std::filesystem::exists(folder.Path() / "history/Provinces/5 - Sea.txt"));
	const std::string country = ReadBytes(folder.Path() / "history/Countries/BBB.txt");
	EXPECT_NE(country.find("capital = 3"), std::string::npos) << country;
	EXPECT_TRUE(std::filesystem::exists(folder.Path() / "history/Countries/REB.txt"));
	// Each country starts with an army of its own brigades in its capital, under ids no other country's share.
	EXPECT_NE(country.find("oob = \"BBB.txt\""), std::string::npos) << country;
	const std::string army = ReadBytes(folder.Path() / "history/oob/BBB.txt");
	EXPECT_NE(army.find("location = 3"), std::string::npos) << army;
	EXPECT_NE(army.find("template = \"BBB_Infantry_Brigade\""), std::string::npos) << army;
	EXPECT_EQ(army.find("500000"), std::string::npos) << "the first country's ids are not the second's";
	EXPECT_NE(ReadBytes(folder.Path() / "history/oob/AAA.txt").find("id = 500000 "), std::string::npos);
}
