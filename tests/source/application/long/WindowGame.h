// The program run in its window on a virtual display with a file of input events, and what it leaves: its output
// and parts of its screenshots.
#pragma once

#include "PixelImage.h"
#include "TalvoraPrograms.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

inline std::string ReadWindowGameFile(const std::string& path)
{
	return ReadTalvoraProgramFile(path);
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

// Runs the program in a 1024 x 720 window on the display, as FRA from the start date, with the events and the settings;
// its output.
inline std::string RunWindowGame(const CXvfbServer& server, CTempDir& home, const std::string& events,
	const std::string& start = "1805.3.4", const std::string& settings = WINDOW_GAME_SETTINGS)
{
	home.WriteFile("Kestrun/Probe/settings.txt", settings);
	home.WriteFile("events.txt", events);
	return RunTalvoraProgram(WindowGameDisplay(server), home,
		"window start=" + start + " country=FRA seed=7 events='" + home.Str() + "/events.txt'");
}
