/*
 * Adds the environment's shift, read anew at each call, to the fixed ports.
 */
#include "network/GamePorts.h"

#include <cstdlib>
#include <string>

int32_t GetGamePortShift()
{
	const char* text = std::getenv(PORT_SHIFT_VARIABLE);
	if (text == nullptr)
		return 0;
	char* end = nullptr;
	const long shift = std::strtol(text, &end, 10);
	// The whole text must be a number: "12x" gives 0. The highest result, 1638 + 60000 = 61638,
	// still fits a port.
	return end != text && *end == '\0' && shift >= 0 && shift <= 60000 ? static_cast<int32_t>(shift) : 0;
}

int32_t GetSetupSessionPort()
{
	return SETUP_SESSION_PORT + GetGamePortShift();
}

int32_t GetInGameSessionPort()
{
	return INGAME_SESSION_PORT + GetGamePortShift();
}

int32_t GetLargeFilePort()
{
	return LARGE_FILE_PORT + GetGamePortShift();
}
