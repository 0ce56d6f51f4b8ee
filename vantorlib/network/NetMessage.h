// The kinds of the 8-byte control messages that nodes exchange on their control channel.
#pragma once

#include <cstdint>

enum ENetMessage : uint32_t
{
	NET_ASSIGN_MACHINE_ID = 0,
	NET_SUCCESSOR_ADDRESS = 1,
	NET_MACHINE_PRESENT = 2,
	NET_MACHINE_LEFT = 3,
	NET_CURRENT_TICK = 4,
	NET_TICK = 5,
	NET_SUCCESSOR_ID = 7,
	NET_CONNECT_REQUEST = 8,
	NET_VERSION_REQUEST = 13,
	NET_GAME_TYPE = 17,
	NET_GAME_STATE = 18,
	NET_MACHINE_DROPPED = 19,
	NET_BANNED = 20,
	NET_VERSION = 21,
	NET_GAME_STATUS = 23,
	NET_GAME_INFO_REQUEST = 24,
	// The host refuses a machine that asked to join without the game's password.
	NET_BAD_PASSWORD = 25,
};
