/*
 * Finds the alpha stored for one texel by address arithmetic and tests it for zero.
 */
#include "graphics/TexelAlpha.h"

bool IsTexelTransparent(const uint8_t* bytes, size_t pitch, EFormat format, int x, int y)
{
	switch (format)
	{
	case FORMAT_DXT1:
	case FORMAT_DXT5:
		return false;
	case FORMAT_DXT3:
	{
		const uint8_t* block = bytes + static_cast<size_t>(y / 4) * pitch + static_cast<size_t>(x / 4) * 16;
		// Texel (5, 6) is number 9 of block (1, 1): the high half of byte 4.
		const int texel = x % 4 + 4 * (y % 4);
		const uint8_t pair = block[texel / 2];
		return ((texel % 2 == 0 ? pair : pair >> 4) & 0x0F) == 0;
	}
	default:
		return bytes[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4 + 3] == 0;
	}
}
