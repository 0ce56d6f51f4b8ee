/*
 * Computes the value grid in 64-bit integers, so wide ranges do not overflow on the way.
 */
#include "gui/ScrollRange.h"

#include <algorithm>

#include "core/FixedPoint.h"

SScrollRange SScrollRange::Make(int32_t min, int32_t max, int32_t step)
{
	// 0 to 1000 by 300 gives 3333, hence 4 values: 0, 300, 600 and 900.
	const int64_t steps = step == 0 ? -1 : (static_cast<int64_t>(max) - min) * 1000 / step;
	return SScrollRange{min, max, step, static_cast<int32_t>(steps / 1000 + 1)};
}

int32_t SScrollRange::ToFixed(float value)
{
	return CFixedPoint::FromReal(value).GetRaw();
}

int32_t SScrollRange::Snap(int32_t value) const
{
	if (step == 1)
		return std::clamp(value, min, max);
	if (value <= min || step <= 0 || count <= 1)
		return min;
	const int64_t offset = static_cast<int64_t>(value) - min;
	int64_t index = std::min<int64_t>(offset / step, count - 1);
	// From 0 by 300, 460 lies 140 below 600 and 160 above 300, so it becomes 600.
	if (index + 1 < count && (index + 1) * step - offset < offset - index * step)
		++index;
	return static_cast<int32_t>(min + index * step);
}
