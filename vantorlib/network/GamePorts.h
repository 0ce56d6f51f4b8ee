// The ports of games played directly between machines: the game being set up, the running game's lobby and the
// stream that carries a saved game from the host to its guests. This is the one table of them; tests that run side
// by side move them all by the number in the environment variable TALVORA_TEST_PORT_SHIFT.
#pragma once

#include <cstdint>

inline constexpr int32_t SETUP_SESSION_PORT = 1638;
inline constexpr int32_t INGAME_SESSION_PORT = 1633;
// A TCP port; the two above are UDP ports.
inline constexpr int32_t LARGE_FILE_PORT = 1634;
// The UDP port a lobby server listens on unless its settings name another, and the one the game logs in to; the
// tests' shift does not move it.
inline constexpr int32_t LOBBY_SERVER_PORT = 1642;
inline constexpr const char* PORT_SHIFT_VARIABLE = "TALVORA_TEST_PORT_SHIFT";

// A port of the table, with what it is for and whether it takes a stream (TCP) or datagrams (UDP).
struct SGamePort
{
	const char* name;
	int32_t port;
	bool stream;
};

inline constexpr SGamePort GAME_PORTS[] = {
	{"session port", SETUP_SESSION_PORT, false},
	{"in-game session port", INGAME_SESSION_PORT, false},
	{"transfer port", LARGE_FILE_PORT, true},
};

// The shift of the environment; a shift that is not a number from 0 to 60000 counts as 0.
int32_t GetGamePortShift();
// The ports with the shift added.
int32_t GetSetupSessionPort();
int32_t GetInGameSessionPort();
int32_t GetLargeFilePort();
