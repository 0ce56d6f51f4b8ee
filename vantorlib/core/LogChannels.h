// The numbered log channels of the engine and the game; the program entry binds some of them to log files.
#pragma once

#include <cstdint>

enum ELogChannel : std::uint32_t
{
	LOG_KERNEL_DEBUG = 0,
	LOG_KERNEL_COARSE = 1,
	LOG_KERNEL_FINE = 2,
	LOG_KERNEL_RELEASE = 3,
	LOG_METASERVER = 4,
	LOG_RANDOM = 5,
	LOG_SYSTEM_DEBUG = 257,
	LOG_SYSTEM_COARSE = 258,
	LOG_CLOCK_DEBUG = 260,
	LOG_CLOCK_COARSE = 261,
	LOG_CLOCK_FINE = 262,
	LOG_SYSTEM_INTERFACE = 263,
	LOG_MESSAGING_DEBUG = 769,
	LOG_APPLICATION_DEBUG = 770,
	LOG_VANTOR_ERROR = 4096,
	LOG_TEXT_WARNINGS = 61453,
	LOG_SETUP = 65536,
	LOG_AI = 65537,
	LOG_GAME = 65538,
	LOG_GRAPHICS = 65539,
	LOG_ERROR = 65540,
	LOG_MEMORY = 65541,
	LOG_TIMING = 65542,
	LOG_COMBAT = 65543,
};

// A log file under "logs/" and the channel bound to it: always, or only with "-debug".
struct SLogFileBinding
{
	const char* name;
	std::uint32_t channel;
	bool always;
};

// The thirteen log files in the order they are opened.
inline constexpr SLogFileBinding kLogFiles[] = {
	{"game", LOG_GAME, true},
	{"ai", LOG_AI, false},
	{"setup", LOG_SETUP, true},
	{"error", LOG_ERROR, false},
	{"system", LOG_KERNEL_RELEASE, true},
	{"memory", LOG_MEMORY, false},
	{"time", LOG_TIMING, false},
	{"message", LOG_MESSAGING_DEBUG, false},
	{"text", LOG_TEXT_WARNINGS, false},
	{"random", LOG_RANDOM, false},
	{"graphics", LOG_GRAPHICS, true},
	{"system_error", LOG_VANTOR_ERROR, true},
	{"combat", LOG_COMBAT, true},
};
