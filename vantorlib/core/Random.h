// A small generator for results that need not match between machines (load screens, map graphics).
#pragma once

#include <cstdint>

class CRandom
{
public:
	// The generator's whole state; code may read or set it directly.
	uint32_t seed = 1;

	CRandom() = default;

	void SeedFromClock();
	// A number from 0 to 1,073,676,289.
	int32_t GetNext();
	// The same draw scaled by 2^-31: from 0.0 to about 0.5.
	float GetNextFloat();
};
