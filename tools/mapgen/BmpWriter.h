// Writes the map generator's pictures as Windows BMP files: 24-bit colour, or 8-bit palette indices, run-length coded where that is smaller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CBmpWriter
{
public:
	using Palette = std::vector<std::array<std::uint8_t, 3>>;

	// Rows bottom first, three bytes a pixel in the order blue, green, red.
	static void Write24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels);
	// Rows bottom first, one palette index a pixel; the palette holds red, green and blue.
	static void Write8(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
		const Palette& palette);

private:
	// The run-length coding of the rows, with the end mark.
	static std::vector<std::uint8_t> EncodeRunLength(int width, int height, const std::vector<std::uint8_t>& pixels);
	static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
