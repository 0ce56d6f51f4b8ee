// What the game asks of the main-loop state that runs it: the session commands go through, the notices
// of a new day, month and year, popups, the message log, the multiplayer flag and the pause.
#pragma once

#include <string>

class CSession;

class CIdlerServices
{
public:
	virtual ~CIdlerServices() = default;

	// The session every command of the game is posted through; null when there is none.
	virtual CSession* GetSession() const = 0;

	virtual void OnNewDay() = 0;
	// True when the state acted on the new month or year.
	virtual bool OnNewMonth() = 0;
	virtual bool OnNewYear() = 0;
	// Recomputes what the local player cannot see; true when any of it changed.
	virtual bool UpdateFogOfWar() = 0;
	// Asks for the map's province colours to be drawn again.
	virtual void MarkMapDirtyA() = 0;

	// An information popup with a title and a text, both already localised.
	virtual void AddInfoPopup(const std::string& title, const std::string& description) = 0;
	// A line for the message log; true when it was taken.
	virtual bool AddLogMessage(const std::string& text) = 0;

	virtual bool IsMultiplayer() const = 0;
	virtual bool IsPaused() const = 0;
	// A pause request that every machine runs: an ordinary toggle by the named player, or with forced
	// set the forced pause that only another forced request lifts.
	virtual void OnMultiplayerPause(bool forced, const std::string& playerName) = 0;
	// Asks every machine to pause, in the local player's name; only a multiplayer game asks.
	virtual void RequestMultiplayerPause() = 0;
	// Slows every machine down one speed; only the host of a multiplayer game asks.
	virtual void DecreaseGameSpeed() = 0;
};
