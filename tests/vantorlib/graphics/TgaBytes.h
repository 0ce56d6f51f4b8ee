// Texture files for graphics tests: the bytes of an uncompressed 32-bit TGA drawn texel by texel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Rows top first; texel(x, y) gives 0xAARRGGBB.
inline std::string MakeTgaBytes(int width, int height, const std::function<uint32_t(int, int)>& texel)
{
	std::string tga(18, '\0');
	tga[2] = 2;
	tga[12] = static_cast<char>(width & 0xFF);
	tga[13] = static_cast<char>(width >> 8);
	tga[14] = static_cast<char>(height & 0xFF);
	tga[15] = static_cast<char>(height >> 8);
	tga[16] = 32;
	tga[17] = 0x28;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const uint32_t argb = texel(x, y);
			tga += {static_cast<char>(argb & 0xFF), static_cast<char>(argb >> 8 & 0xFF), static_cast<char>(argb >> 16 & 0xFF),
				static_cast<char>(argb >> 24)};
		}
	return tga;
}
