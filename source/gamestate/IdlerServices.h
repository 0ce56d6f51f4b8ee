// What the game asks of the main-loop state that runs it: the session commands go through, the notices
// of a new day, month and year, popups, the message log, the multiplayer flag and the pause. A state
// replaces what it shows or decides; by default notices go nowhere, popups and log lines go to the game
// log, and the game is a single-player game that is never paused.
#pragma once

#include <string>

class CSession;

class CIdlerServices
{
public:
	virtual ~CIdlerServices() = default;

	// The session every command of the game is posted through; null when there is none.
	virtual CSession* GetSession() const = 0;

	virtual void OnNewDay() {}
	// True when the state acted on the new month or year.
	virtual bool OnNewMonth() { return false; }
	virtual bool OnNewYear() { return false; }
	// Recomputes what the local player cannot see; true when any of it changed.
	virtual bool UpdateFogOfWar() { return false; }
	// Asks for the map's province colours to be drawn again.
	virtual void MarkMapDirtyA() {}

	// An information popup with a title and a text, both already localised.
	virtual void AddInfoPopup(const std::string& title, const std::string& description);
	// A line for the message log; true when it was taken.
	virtual bool AddLogMessage(const std::string& text);

	virtual bool IsMultiplayer() const { return false; }
	virtual bool IsPaused() const { return false; }
	// A pause request that every machine runs: an ordinary toggle by the named player, or with forced
	// set the forced pause that only another forced request lifts.
	virtual void OnMultiplayerPause(bool forced, const std::string& playerName)
	{
		(void)forced;
		(void)playerName;
	}
	// Asks every machine to pause, in the local player's name; only a multiplayer game asks.
	virtual void RequestMultiplayerPause() {}
	// Slows every machine down one speed; only the host of a multiplayer game asks.
	virtual void DecreaseGameSpeed() {}
};
