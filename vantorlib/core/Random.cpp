/*
 * Steps a 32-bit linear congruential state, wrapping modulo 2^32, twice for each number.
 */
#include "core/Random.h"

#include <chrono>

namespace
{
	uint32_t Step(uint32_t state)
	{
		return state * 214013u + 2531011u;
	}

	uint32_t High15(uint32_t state)
	{
		return (state >> 16) & 0x7FFFu;
	}
}

void CRandom::SeedFromClock()
{
	const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
	seed = static_cast<uint32_t>(ticks);
}

int32_t CRandom::GetNext()
{
	const uint32_t first = Step(seed);
	const uint32_t second = Step(first);
	seed = second;
	// Two 15-bit values multiply to at most 32767 * 32767, which fits int32_t. Seed 1 gives 41 *
	// 18467 = 757147.
	return static_cast<int32_t>(High15(first) * High15(second));
}

float CRandom::GetNextFloat()
{
	return static_cast<float>(GetNext()) * (1.0f / 2147483648.0f);
}
