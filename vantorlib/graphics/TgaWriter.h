// Writes pictures as uncompressed 32-bit TGA files, the form the texture loader reads back.
#pragma once

#include <cstdint>
#include <string>

class CTgaWriter
{
public:
	// The TGA bytes of a picture given as rows of blue, green, red and alpha bytes, top row first, each row
	// pitch bytes from the next. The file keeps the rows top first and declares 8 bits of alpha.
	static std::string Encode(uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch);
};
