/*
 * Plays a game in the program's window from command-line settings and gives back an exit code.
 * PlayInWindow checks for a display, loads the map, makes a local session, sets the game up in it
 * and hands control to the in-game idler. RunScriptedFrames then alternates script steps with
 * application frames until one of them ends the run, and PrintFramesPlayed reports the count and
 * dates.
 */
#include "application/WindowGame.h"

#include "application/FrameScript.h"
#include "application/GameApplication.h"
#include "application/GamePreparation.h"
#include "application/InGameIdler.h"
#include "application/SessionSetup.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "gamestate/GameState.h"
#include "graphics/Graphics.h"
#include "maprender/GraphicalMap.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <iostream>

namespace
{
int FailWindowGame(const std::string& error)
{
	CLog("windowgame", __LINE__, LOG_KERNEL_RELEASE) << error << std::endl;
	std::cerr << "Error: " << error << std::endl;
	return 1;
}
}

int RunScriptedFrames(CGameApplication& application, CFrameScript& script)
{
	int frame = 0;
	for (; !CStopRequest::IsRaised(); ++frame)
	{
		// The script steps before the frame, so its input is in place when that frame runs.
		if (!script.Step(application))
		{
			std::cerr << "Error: " << script.GetFailure() << std::endl;
			break;
		}
		if (!application.RunFrame())
			break;
	}
	// A frame is counted only when RunFrame returned true: three such frames followed by a false
	// one give 3.
	return frame;
}

int PlayInWindow(CGameApplication& application, const SWindowGameSettings& settings, CFrameScript& script)
{
	if (!application.HasDisplayWindow())
		return FailWindowGame("\"window\" opens the game in a window, and there is no display to open it on");
	std::string error;
	std::unique_ptr<CGraphicalMap> map = application.LoadGraphicalMap(error);
	if (!map)
		return FailWindowGame(error.empty() ? "the map cannot be drawn without a graphics device" : error);
	// The session has to be in place first, since the game set-up below works on the application's
	// current session.
	application.SetSession(CSessionSetup("InitialSession", CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL), BASIC_TYPE_LOCAL).MakeSession());
	if (!CInGameIdler::SetUpGame(*application.GetSession(), settings.game, settings.playerName, settings.country, error))
		return FailWindowGame(error);
	CInGameIdler::SSetup setup;
	setup.map = std::move(map);
	setup.screenWidth = application.GetGraphics()->GetScreenWidth();
	setup.screenHeight = application.GetGraphics()->GetScreenHeight();
	// With an events file each frame lasts a fixed time, so a scripted run does not depend on the
	// machine's speed.
	if (!settings.eventsFile.empty())
		setup.frameSeconds = SCRIPTED_FRAME_SECONDS;
	application.SetIdler(new CInGameIdler(application, std::move(setup)));
	PrintFramesPlayed(RunScriptedFrames(application, script));
	return script.GetFailure().empty() ? 0 : 1;
}

void PrintFramesPlayed(int frames)
{
	// Asks for the state without creating one, so the dates are left out when no game state
	// exists. Without a recorded start date the current date is printed for both ends.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	std::cout << "Played " << frames << " frames in the window";
	if (state != nullptr)
		std::cout << " from " << GetSessionStartDate().value_or(state->GetDate()).ToString() << " to " << state->GetDate().ToString();
	std::cout << std::endl;
}
