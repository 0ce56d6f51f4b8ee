// The kinds of the 8-byte control messages that nodes exchange on their control channel.
#pragma once

#include <cstdint>

enum ENetMessage : uint32_t
{
	NET_GAME_STATE = 18,
};
