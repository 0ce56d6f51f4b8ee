// How the host answers machines that fall behind in game time: more than five days behind slows the
// game down, more than ten days pauses it, each at most once a game day.
#pragma once

#include "core/Date.h"

#include <cstdint>

class CLagControl
{
public:
	enum EReaction
	{
		REACTION_NONE,
		REACTION_SLOW_DOWN,
		REACTION_PAUSE,
	};

	static constexpr int32_t SLOW_DOWN_LAG = 5;
	static constexpr int32_t PAUSE_LAG = 10;

	// The one whose remembered days live for the whole run of the program.
	static CLagControl& GetInstance();

	// The reaction due to a client at its date while the host is at its own. The first time a reaction
	// is reached it is only remembered; later it comes once on each host day that reaches it.
	EReaction React(const CDate& hostDate, const CDate& clientDate);

private:
	struct SReaction
	{
		bool reached = false;
		int32_t lastDay = 0;
	};

	// True when the reaction is due on the host day; remembers the day.
	static bool IsDue(SReaction& reaction, int32_t hostDay);

	SReaction m_Pause;
	SReaction m_SlowDown;
};
