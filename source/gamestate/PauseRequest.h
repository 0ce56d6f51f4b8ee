// What a pause command asks of every machine: to pause or to go on, in whose name, and why a pause is made.
#pragma once

#include <string>

struct SPauseRequest
{
	// Why the game pauses: a player asked, or the game pauses for a player who fell behind, whose machine was lost or
	// whose game no longer matches the host's. The numbers travel with the command.
	enum ECause
	{
		CAUSE_PLAYER = 0,
		CAUSE_LAG = 1,
		CAUSE_LOST_PLAYER = 2,
		CAUSE_OUT_OF_SYNC = 3,
		CAUSE_COUNT
	};

	// The player in whose name the request is made: during a pause's hold only that player may lift it.
	std::string playerName;
	// A pause, or the end of one.
	bool pause = true;
	ECause cause = CAUSE_PLAYER;
	// The player the game pauses for, when the game pauses by itself.
	std::string subject{};
};
