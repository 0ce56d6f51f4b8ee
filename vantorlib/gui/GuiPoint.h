// Interface points and sizes packed as the render objects take them: x or width in the low, y or height in the high 16 bits.
#pragma once

#include <cstdint>

#include "core/Mouse.h"

inline uint32_t PackPoint(SPoint point)
{
	return static_cast<uint16_t>(point.x) | static_cast<uint32_t>(static_cast<uint16_t>(point.y)) << 16;
}

inline SPoint UnpackPoint(uint32_t packed)
{
	return SPoint{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}
