// Texture files for graphics tests: the bytes of an uncompressed 32-bit TGA drawn texel by texel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/TgaWriter.h"

// Rows top first; texel(x, y) gives 0xAARRGGBB.
inline std::string MakeTgaBytes(int width, int height, const std::function<uint32_t(int, int)>& texel)
{
	std::vector<uint8_t> pixels;
	pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const uint32_t argb = texel(x, y);
			pixels.insert(pixels.end(), {static_cast<uint8_t>(argb & 0xFF), static_cast<uint8_t>(argb >> 8 & 0xFF),
											static_cast<uint8_t>(argb >> 16 & 0xFF), static_cast<uint8_t>(argb >> 24)});
		}
	return CTgaWriter::Encode(static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixels.data(), static_cast<uint32_t>(width) * 4);
}
