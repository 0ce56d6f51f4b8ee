// One of the four map pictures, its rows counted from the bottom as the map's y coordinates are.
#pragma once

#include "graphics/Bitmap.h"

#include <cstdint>

class CMapBitmap : public CBitmap
{
public:
	// Loads the picture; IsEmpty and GetError tell whether and why that failed.
	explicit CMapBitmap(CFile& file);

	// The byte of an 8-bit picture at the pixel; the caller keeps the pixel inside the picture.
	std::uint8_t GetIndexAt(int x, int y) const { return *GetPixel(x, y); }
	// Red x 65,536 + green x 256 + blue of a 24-bit picture's pixel.
	int GetColourAt(int x, int y) const
	{
		const std::uint8_t* pixel = GetPixel(x, y);
		return pixel[2] << 16 | pixel[1] << 8 | pixel[0];
	}
	void SetIndexAt(int x, int y, std::uint8_t index) { GetPixels()[static_cast<std::size_t>(y) * GetStride() + x] = index; }
	bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }
};
