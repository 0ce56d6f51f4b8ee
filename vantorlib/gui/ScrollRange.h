// The values a scrollbar can take: a fixed-point minimum, maximum and step (1000 is 1.0) and the number of steps.
#pragma once

#include <cstdint>

struct SScrollRange
{
	// Count is the whole number of steps from min to max, plus one; a step of 0 gives 1.
	static SScrollRange Make(int32_t min, int32_t max, int32_t step);
	// floor((x + 0.0005) * 1000) in single precision.
	static int32_t ToFixed(float value);
	static float ToFloat(int32_t value) { return static_cast<float>(value) / 1000.0f; }
	// The grid value nearest to the value (the lower one on a tie); a step of 0.001 only clamps.
	int32_t Snap(int32_t value) const;

	int32_t min = 0;
	int32_t max = 0;
	int32_t step = 0;
	int32_t count = 1;
};
