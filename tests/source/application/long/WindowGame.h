// The program run in its window on a virtual display with a file of input events, and what it leaves: its output
// and parts of its screenshots.
#pragma once

#include "PixelImage.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadWindowGameFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
}

// The part of the picture from the corner, of the size.
inline CPixelImage CropWindowGame(const CPixelImage& image, int left, int top, int width, int height)
{
	CPixelImage part(width, height);
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
			part.SetPixel(x, y, image.GetPixel(left + x, top + y));
	}
	return part;
}

// A part of a screenshot and the reference picture (in the test data folder) it must match.
struct SWindowGamePart
{
	const char* picture;
	int left, top, width, height;
	const char* reference;
};

// Each part, cut from its screenshot in the folder, matches its reference.
inline void ExpectWindowGameParts(const std::string& folder, std::initializer_list<SWindowGamePart> parts)
{
	for (const SWindowGamePart& part : parts)
	{
		CPixelImage frame;
		ASSERT_TRUE(CPixelImage::LoadPng(folder + part.picture, frame)) << part.picture;
		EXPECT_TRUE(MatchesReference(CropWindowGame(frame, part.left, part.top, part.width, part.height), std::string(TEST_DATA_DIR) + part.reference))
			<< part.picture;
	}
}

// Runs the program in the data folder as the user Probe of the home folder, with the environment and the words;
// its output.
inline std::string RunTalvoraProgram(const std::string& environment, const CTempDir& home, const std::string& arguments)
{
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' " + environment +
		" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=1 timeout 900 " + TALVORA_EXE + " user=Probe " + arguments + " > '" +
		home.Str() + "/output.txt' 2>&1";
	const int status = std::system(command.c_str());
	const std::string output = ReadWindowGameFile(home.Str() + "/output.txt");
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	return output;
}

// The environment that shows the program's window on the display.
inline std::string WindowGameDisplay(const CXvfbServer& server)
{
	return "DISPLAY=" + server.GetDisplay() + " SDL_VIDEODRIVER=x11";
}

// The settings of a scripted window game: English in a 1024 x 720 window, without the sky (drawn on a window's device
// it covers the map) and without the help windows and marks of a first game.
inline const std::string WINDOW_GAME_SETTINGS =
	"gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } fullScreen = no }\n"
	"mapRenderingOptions = { draw_sky = no }\nhints = no\nexclamation = no\n";

// Runs the program in a 1024 x 720 window on the display, as FRA from the start date, with the events; its output.
inline std::string RunWindowGame(const CXvfbServer& server, CTempDir& home, const std::string& events,
	const std::string& start = "1805.3.4")
{
	home.WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
	home.WriteFile("events.txt", events);
	return RunTalvoraProgram(WindowGameDisplay(server), home,
		"window start=" + start + " country=FRA seed=7 events='" + home.Str() + "/events.txt'");
}
