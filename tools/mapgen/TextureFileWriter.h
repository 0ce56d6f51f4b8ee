// Writes the map generator's shader images: uncompressed 32-bit DDS files (flat or cube) and 32-bit TGA files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One picture: rows top first, four bytes a pixel in the order blue, green, red, alpha.
struct SPicture
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> pixels;

	SPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {}
	void Set(int x, int y, int red, int green, int blue, int alpha = 255);
};

class CTextureFileWriter
{
public:
	static void WriteDds(const std::string& path, const SPicture& picture);
	// Six faces of one size, in the order +x, -x, +y, -y, +z, -z.
	static void WriteDdsCube(const std::string& path, const std::array<SPicture, 6>& faces);
	static void WriteTga(const std::string& path, const SPicture& picture);

private:
	static std::vector<std::uint8_t> DdsHeader(int width, int height, bool cube);
	static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
