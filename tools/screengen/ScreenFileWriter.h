// Writes the screen generator's pictures: opaque paintings as DXT1-compressed DDS files, pictures with clear parts
// as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CScreenFileWriter
{
public:
	// Bytes red, green, blue, alpha, rows top first; the width and height a multiple of 4. One level, no mipmaps.
	static std::vector<uint8_t> EncodeDxt1Dds(const std::vector<uint8_t>& rgba, int width, int height);
	// An 8-bit RGBA PNG, each row with the filter that leaves the smallest sum.
	static std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);
	// False, with the reason, when the file cannot be written.
	static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
};
