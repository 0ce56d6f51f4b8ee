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

// Runs the main loop with the script's events until the window is closed, the program asked to quit or the script
// failed (named in the log and on standard error); the frames run.
int RunScriptedFrames(CGameApplication& application, CFrameScript& script);

// The line on standard output that ends a run in the window, however it ends (the window closed, the game menu's
// quit, an interrupt, a failed script): how many frames were played and the dates this run played the game between.
void PrintFramesPlayed(int frames);

// Runs the main loop, driven by the script read from the settings' events file, until the window is closed or the
// program asked to quit; the exit code: 0 then, 1 (with the reason on standard error) when there is no display, the
// game cannot be read, the map cannot be built or the script failed.
int PlayInWindow(CGameApplication& application, const SWindowGameSettings& settings, CFrameScript& script);
