// The frame scripts of the screen tour (tools/tour/) stay in step with the program: each reads as a frame script
// once tools/tour.sh has put the picture folder in place of SHOTS, and each element it clicks by name is a type of
// the interface's ".gui" files.
#include "application/FrameScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
std::string ReadTourFile(const std::filesystem::path& path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every name a type of the interface's ".gui" files is given.
std::set<std::string> InterfaceTypeNames()
{
	std::set<std::string> names;
	const std::regex named("name\\s*=\\s*\"([^\"]+)\"");
	for (const auto& entry : std::filesystem::directory_iterator(TALVORA_DATA_DIR "/interface"))
	{
		if (entry.path().extension() != ".gui")
			continue;
		const std::string text = ReadTourFile(entry.path());
		for (std::sregex_iterator found(text.begin(), text.end(), named), end; found != end; ++found)
			names.insert((*found)[1].str());
	}
	return names;
}
}

TEST(TourScripts, EachScriptReadsAndClicksOnlyElementsTheInterfaceDeclares)
{
	const std::set<std::string> types = InterfaceTypeNames();
	ASSERT_TRUE(types.contains("multi_player_button"));
	const std::regex element("^\\d+\\s+(?:click|rightclick|move|press|release)\\s+#(\\S+)");
	int scripts = 0;
	for (const auto& entry : std::filesystem::directory_iterator(TALVORA_SOURCE_DIR "/tools/tour"))
	{
		if (entry.path().extension() != ".txt")
			continue;
		++scripts;
		std::string text = ReadTourFile(entry.path());
		for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at))
			text.replace(at, 5, "/tmp/tour");
		CFrameScript script;
		std::string error;
		EXPECT_TRUE(script.Parse(text, entry.path().filename().string(), error)) << error;
		std::istringstream lines(text);
		for (std::string line; std::getline(lines, line);)
		{
			std::smatch found;
			if (std::regex_search(line, found, element))
				EXPECT_TRUE(types.contains(found[1].str())) << entry.path().filename() << ": " << line;
		}
	}
	EXPECT_EQ(scripts, 5) << "frontend, game, host, guest and lobby";
}
