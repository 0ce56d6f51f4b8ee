// The looks of a button state: the effect technique that draws a sprite, a text sprite or a box in the state.
#pragma once

#include <string>

// "down" for 2, "over" for 3, "disable" for 4 and "up" for any other state (0 and 1 draw as up).
inline const std::string& ButtonStateTechnique(int state)
{
	static const std::string techniques[] = {"up", "down", "over", "disable"};
	return techniques[state >= 2 && state <= 4 ? state - 1 : 0];
}
