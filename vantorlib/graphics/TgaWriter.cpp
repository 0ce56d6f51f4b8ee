/*
 * Builds a TGA file in one string, sized up front for the header and the pixel rows.
 */
#include "graphics/TgaWriter.h"

#include <cstring>

namespace
{
	constexpr std::size_t TGA_HEADER_SIZE = 18;
	constexpr uint8_t TGA_TRUE_COLOUR = 2;
	constexpr uint8_t TGA_BITS = 32;
	// 8 alpha bits, rows top first.
	constexpr uint8_t TGA_DESCRIPTOR = 0x28;

	// Low byte first: 800 (0x0320) is stored as 0x20, 0x03. Bits above the sixteenth are dropped.
	void PutTgaWord(std::string& out, std::size_t at, uint32_t value)
	{
		out[at] = static_cast<char>(value & 0xFF);
		out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
	}
}

std::string CTgaWriter::Encode(uint32_t width, uint32_t height, const uint8_t* pixels, uint32_t pitch)
{
	const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
	std::string out(TGA_HEADER_SIZE + rowBytes * height, '\0');
	out[2] = static_cast<char>(TGA_TRUE_COLOUR);
	PutTgaWord(out, 12, width);
	PutTgaWord(out, 14, height);
	out[16] = static_cast<char>(TGA_BITS);
	out[17] = static_cast<char>(TGA_DESCRIPTOR);
	// Copied row by row, because pitch may exceed rowBytes and the padding must stay out.
	for (uint32_t row = 0; row < height; ++row)
		std::memcpy(out.data() + TGA_HEADER_SIZE + rowBytes * row, pixels + static_cast<std::size_t>(pitch) * row, rowBytes);
	return out;
}
