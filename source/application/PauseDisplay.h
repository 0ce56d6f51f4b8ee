// The pause over the map: while the game is paused its frame and "paused" text show, and in a multiplayer game who
// paused (or for which player the game paused by itself) and the seconds left before anybody else may go on, until
// they run out.
#pragma once

#include "gamestate/PauseRequest.h"

#include <string>

class CFixedWindow;
class CGuiManager;

class CPauseDisplay
{
public:
	static constexpr const char* WINDOW_TYPE = "pause_display";

	// Makes the hidden window, when the interface has its type.
	explicit CPauseDisplay(CGuiManager& gui);
	// The window is released.
	~CPauseDisplay();
	CPauseDisplay(const CPauseDisplay&) = delete;
	CPauseDisplay& operator=(const CPauseDisplay&) = delete;

	// Once a frame: shown while paused; the request that paused (no player name: nobody named) and the seconds of the
	// hold that are left.
	void Update(bool paused, const SPauseRequest& pausedBy, int countdown);
	// A player's pause: "CORE_MP_PAUSED_NAME" with the player, a line break and "CORE_MP_PAUSED" with the seconds. A
	// pause the game made: why, with the player it paused for, a line break and "CORE_MP_PAUSED_HOLD" with the player
	// who may go on and the seconds.
	static std::string MakePlayerText(const SPauseRequest& pausedBy, int countdown);

	bool IsShown() const;
	// Whether the line of who paused shows, and its text.
	bool IsPlayerLineShown() const;
	const std::string& GetPlayerText() const { return m_PlayerText; }

private:
	void ShowElement(const char* name, bool shown) const;

	CFixedWindow* m_Window = nullptr;
	std::string m_PlayerText;
	int m_ShownCountdown = -1;
	SPauseRequest::ECause m_ShownCause = SPauseRequest::CAUSE_PLAYER;
};
