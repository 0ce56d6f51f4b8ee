/*
 * Assembles each image file whole in memory, header first and pixels after, then writes it in one
 * go. SPicture already stores its rows and channels the way both headers declare them, so pixel
 * bytes are appended without conversion. Each public writer ends in WriteFile, which throws
 * std::runtime_error on failure.
 */
#include "TextureFileWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace
{
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
	// Lowest byte first, as DDS expects on any machine: 124 becomes 7C 00 00 00.
	for (int shift = 0; shift < 32; shift += 8)
		bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
}

// Channels are clamped, so callers may overshoot, but x and y are unchecked and must lie inside
// the picture.
void SPicture::Set(int x, int y, int red, int green, int blue, int alpha)
{
	std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
	pixel[0] = static_cast<std::uint8_t>(std::clamp(blue, 0, 255));
	pixel[1] = static_cast<std::uint8_t>(std::clamp(green, 0, 255));
	pixel[2] = static_cast<std::uint8_t>(std::clamp(red, 0, 255));
	pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
}

std::vector<std::uint8_t> CTextureFileWriter::DdsHeader(int width, int height, bool cube)
{
	constexpr std::uint32_t caps = 0x1, heightFlag = 0x2, widthFlag = 0x4, pitch = 0x8, pixelFormat = 0x1000;
	constexpr std::uint32_t alphaPixels = 0x1, rgb = 0x40, texture = 0x1000, complex = 0x8, cubeMap = 0xFE00;
	// The four magic bytes and 31 words make 128 bytes; the order of the words is fixed by the
	// format.
	std::vector<std::uint8_t> bytes = {'D', 'D', 'S', ' '};
	PutWord(bytes, 124);
	PutWord(bytes, caps | heightFlag | widthFlag | pitch | pixelFormat);
	PutWord(bytes, static_cast<std::uint32_t>(height));
	PutWord(bytes, static_cast<std::uint32_t>(width));
	// Bytes in one row: a picture 64 pixels wide gives 256.
	PutWord(bytes, static_cast<std::uint32_t>(width) * 4);
	PutWord(bytes, 0);
	PutWord(bytes, 1);
	for (int reserved = 0; reserved < 11; ++reserved)
		PutWord(bytes, 0);
	PutWord(bytes, 32);
	PutWord(bytes, alphaPixels | rgb);
	PutWord(bytes, 0);
	PutWord(bytes, 32);
	// Masks for red, green, blue and alpha; read as a little-endian word, they put blue in the
	// first byte.
	PutWord(bytes, 0x00FF0000);
	PutWord(bytes, 0x0000FF00);
	PutWord(bytes, 0x000000FF);
	PutWord(bytes, 0xFF000000);
	PutWord(bytes, texture | (cube ? complex : 0));
	PutWord(bytes, cube ? cubeMap : 0);
	for (int unused = 0; unused < 3; ++unused)
		PutWord(bytes, 0);
	return bytes;
}

void CTextureFileWriter::WriteDds(const std::string& path, const SPicture& picture)
{
	std::vector<std::uint8_t> bytes = DdsHeader(picture.width, picture.height, false);
	bytes.insert(bytes.end(), picture.pixels.begin(), picture.pixels.end());
	WriteFile(path, bytes);
}

void CTextureFileWriter::WriteDdsCube(const std::string& path, const std::array<SPicture, 6>& faces)
{
	// Only the first face's size is recorded, so the other five must match it.
	std::vector<std::uint8_t> bytes = DdsHeader(faces[0].width, faces[0].height, true);
	for (const SPicture& face : faces)
		bytes.insert(bytes.end(), face.pixels.begin(), face.pixels.end());
	WriteFile(path, bytes);
}

void CTextureFileWriter::WriteTga(const std::string& path, const SPicture& picture)
{
	constexpr std::uint8_t uncompressedColour = 2, topFirstWithAlpha = 0x28;
	// Width and height take two bytes each, low byte first, which limits a side to 65535.
	std::vector<std::uint8_t> bytes = {0, 0, uncompressedColour, 0, 0, 0, 0, 0, 0, 0, 0, 0,
		static_cast<std::uint8_t>(picture.width), static_cast<std::uint8_t>(picture.width >> 8),
		static_cast<std::uint8_t>(picture.height), static_cast<std::uint8_t>(picture.height >> 8), 32, topFirstWithAlpha};
	bytes.insert(bytes.end(), picture.pixels.begin(), picture.pixels.end());
	WriteFile(path, bytes);
}

void CTextureFileWriter::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	// A failed open leaves the stream in a failed state, so this test catches it too.
	if (!out)
		throw std::runtime_error("could not write " + path);
}
