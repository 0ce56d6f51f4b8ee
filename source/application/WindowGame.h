// The game the command line sets up ("window" with "start=" or "load="), played in the program's window through the
// in-game state, driven by a file of input events when one is named ("events=").
#pragma once

#include "application/HeadlessGame.h"

#include <string>

class CFrameScript;
class CGameApplication;

// What the command line asks of a game in the window.
struct SWindowGameSettings
{
	CHeadlessGame::SSettings game;
	// The tag of the country the player leads; empty or "---" to watch.
	std::string country;
	std::string playerName;
	// The file of input events and screenshot requests; empty for none.
	std::string eventsFile;
};

// Runs the main loop with the script's events until the window is closed or the program asked to quit; the frames
// run.
int RunScriptedFrames(CGameApplication& application, const CFrameScript& script);

// Runs the main loop until the window is closed or the program asked to quit; the exit code: 0 then, 1 (with the
// reason on standard error) when there is no display, the events file or the game cannot be read, or the map cannot be
// built.
int PlayInWindow(CGameApplication& application, const SWindowGameSettings& settings);
