// Window games on maps whose provinces lack places: the generated stress world (about 2,000 provinces and 150
// countries laid over the sample world), and the sample world under a mod whose positions file leaves a province
// out, which is named in the error log while the game plays on.
#include "WindowGame.h"

#include "FolderLinker.h"
#include "MapGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
	// The stress world's own files in the build folder, written the first time.
	std::filesystem::path StressWorldFolder()
	{
		const std::filesystem::path folder = std::filesystem::path(TALVORA_BINARY_DIR) / "generated" / "stress-window";
		// Both marker files must be there for the map to count as generated, so a folder holding
		// only one of them is generated again. A finished folder is reused as it stands: after a
		// change to the generator or its stress settings it has to be deleted by hand to be
		// rebuilt.
		if (!std::filesystem::exists(folder / "map" / "city_connections.txt") || !std::filesystem::exists(folder / "map" / "trees.bmp"))
			GenerateWorldMap(SMapSettings::Stress(), folder.string());
		if (!std::filesystem::exists(folder / "common" / "brigades"))
		{
			const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_countries.py' --stress 150 '" + folder.string() + "' > /dev/null";
			// EXPECT rather than ASSERT, because an ASSERT can only stand in a function returning
			// void; a failed script is recorded and the function still goes on to return the
			// folder.
			EXPECT_EQ(std::system(command.c_str()), 0) << command;
		}
		if (!std::filesystem::exists(folder / "history" / "oob"))
		{
			const std::string command = "python3 '" TALVORA_SOURCE_DIR "/tools/make_history.py' --stress '" + folder.string() + "' > /dev/null";
			EXPECT_EQ(std::system(command.c_str()), 0) << command;
		}
		return folder;
	}

	// The positions file without the block of the province.
	std::string PositionsWithout(const std::string& positions, int id)
	{
		// The leading line break ties the number to the start of a line: for 2 the text sought is
		// "\n2 = {", which a block "\n12 = {" doesn't contain.
		const std::string head = "\n" + std::to_string(id) + " = {\n";
		const std::size_t start = positions.find(head);
		// A province that isn't found, or whose block isn't closed, leaves npos here and the text
		// is returned unchanged.
		const std::size_t end = start == std::string::npos ? start : positions.find("\n}\n", start);
		if (end == std::string::npos)
			return positions;
		// The cut starts at the line break before the number and ends after the closing brace, so
		// the line break behind the brace stays and still parts the neighbouring blocks.
		return positions.substr(0, start) + positions.substr(end + 2);
	}
}

TEST(WindowMapPlaces, AGameOnTheStressWorldPlaysFiftyFrames)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	const std::filesystem::path stress = StressWorldFolder();
	CTempDir home;
	const std::filesystem::path program = home.Path() / "program";
	// The sample data goes in first and the stress world's parts after it, into a program folder
	// inside the temporary home.
	CFolderLinker::LinkFilesInto(TALVORA_DATA_DIR, program);
	for (const char* part : {"map", "common", "history", "localisation"})
	{
		if (std::filesystem::exists(stress / part))
			CFolderLinker::LinkFilesInto(stress / part, program / part);
	}
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	home.WriteFile("events.txt", "50 close\n");
	// The command is put together here because the program has to start in the linked folder. If
	// it hangs, timeout ends it after 900 seconds and exits with 124, which fails the check for 0
	// below.
	const std::string command = "cd '" + program.string() + "' && env XDG_DATA_HOME='" + home.Str() + "' " + WindowGameDisplay(server) +
		" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 timeout 900 " TALVORA_EXE
		" user=Probe window start=1805.3.4 country=QAA seed=7 events='" + home.Str() + "/events.txt' > '" + home.Str() +
		"/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadWindowGameFile(home.Str() + "/output.txt");
	ASSERT_TRUE(WIFEXITED(status)) << output;
	EXPECT_EQ(WEXITSTATUS(status), 0) << output;
	EXPECT_NE(output.find("Played 50 frames in the window from 1805.3.4"), std::string::npos) << output;
}

TEST(WindowMapPlaces, AProvinceLeftOutOfThePositionsIsLoggedAndTheGamePlaysOn)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string positions = ReadWindowGameFile(TALVORA_DATA_DIR "/map/positions.txt");
	const std::string without = PositionsWithout(positions, 2);
	// A shorter text proves that the block was found and cut; otherwise the game would run on
	// complete positions.
	ASSERT_LT(without.size(), positions.size());
	home.WriteFile("Kestrun/Probe/mod/noplace.mod", "name = \"No place\"\nextend = map\n");
	home.WriteFile("Kestrun/Probe/mod/noplace/map/positions.txt", without);
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	home.WriteFile("events.txt", "20 close\n");
	const std::string output = RunTalvoraProgram(WindowGameDisplay(server), home,
		"window start=1805.3.4 country=FRA seed=7 events='" + home.Str() + "/events.txt' -mod noplace");
	EXPECT_NE(output.find("Played 20 frames in the window from 1805.3.4"), std::string::npos) << output;
	const std::string errors = home.ReadFile("Kestrun/Probe/logs/system_error.log");
	std::size_t lines = 0;
	for (std::size_t at = errors.find("Province "); at != std::string::npos; at = errors.find("Province ", at + 1))
	{
		// The phrase has to come before the end of the same line. When it is missing, find gives
		// npos, the largest value, and the comparison fails.
		if (errors.find(" has no entry in ", at) < errors.find('\n', at))
			++lines;
	}
	EXPECT_EQ(lines, 1u) << errors;
	EXPECT_NE(errors.find("Province 2 ("), std::string::npos) << errors;
}
