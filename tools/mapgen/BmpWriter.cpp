/*
 * Builds a BMP file as one byte buffer in memory and hands it to the disk in a single write. Both
 * public writers let Headers lay down the two headers first, then append the palette, if there is
 * one, and the pixel rows. Write8 codes the picture by run length before the headers are made,
 * because the headers must state the coding and the size of the data that follows.
 */
#include "BmpWriter.h"

#include <fstream>
#include <stdexcept>

namespace
{
// The 14 bytes of the file header and the 40 of the information header.
constexpr std::uint32_t HEADERS_SIZE = 54;

// Lowest byte first, whatever the machine's own byte order: 0x0102 goes out as 2, 1, 0, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
	for (int shift = 0; shift < 32; shift += 8)
		out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
	out.push_back(static_cast<std::uint8_t>(value));
	out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The two headers of a picture whose pixel data of dataSize bytes follow a palette of paletteSize entries.
std::vector<std::uint8_t> Headers(int width, int height, int bits, std::uint32_t compression, std::uint32_t paletteSize,
	std::uint32_t dataSize)
{
	std::vector<std::uint8_t> out;
	// Palette entries take four bytes each, so with 256 of them the pixels start at 54 + 1024 =
	// 1078.
	const std::uint32_t offset = HEADERS_SIZE + paletteSize * 4;
	out.push_back('B');
	out.push_back('M');
	PutU32(out, offset + dataSize);
	PutU32(out, 0);
	PutU32(out, offset);
	PutU32(out, 40);
	PutU32(out, static_cast<std::uint32_t>(width));
	PutU32(out, static_cast<std::uint32_t>(height));
	PutU16(out, 1);
	PutU16(out, static_cast<std::uint16_t>(bits));
	PutU32(out, compression);
	// The format lets an uncompressed picture leave its data size at zero; a run-length coded one
	// must state it.
	PutU32(out, compression == 0 ? 0 : dataSize);
	PutU32(out, 2835);
	PutU32(out, 2835);
	PutU32(out, paletteSize);
	PutU32(out, 0);
	return out;
}
}

void CBmpWriter::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	if (!out)
		throw std::runtime_error("could not write " + path);
}

void CBmpWriter::Write24(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels)
{
	const std::size_t row = static_cast<std::size_t>(width) * 3;
	// BMP rows end on a multiple of four bytes: a row 5 pixels wide has 15 bytes and is padded to
	// 16.
	const std::size_t paddedRow = (row + 3) / 4 * 4;
	std::vector<std::uint8_t> out = Headers(width, height, 24, 0, 0, static_cast<std::uint32_t>(paddedRow * height));
	for (int y = 0; y < height; ++y)
	{
		out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(row * y), pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
		out.insert(out.end(), paddedRow - row, 0);
	}
	WriteFile(path, out);
}

std::vector<std::uint8_t> CBmpWriter::EncodeRunLength(int width, int height, const std::vector<std::uint8_t>& pixels)
{
	std::vector<std::uint8_t> out;
	for (int y = 0; y < height; ++y)
	{
		const std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * width];
		int x = 0;
		while (x < width)
		{
			// A run's length is stored in one byte, so a longer stretch of one colour is split at
			// 255.
			int run = 1;
			while (x + run < width && run < 255 && row[x + run] == row[x])
				++run;
			if (run >= 3)
			{
				out.push_back(static_cast<std::uint8_t>(run));
				out.push_back(row[x]);
				x += run;
				continue;
			}
			// A literal stretch up to the next run of three or more.
			int end = x;
			while (end < width && end - x < 255
				&& !(end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]))
				++end;
			const int count = end - x;
			// After a zero byte the values 0, 1 and 2 are commands (end of row, end of picture,
			// move), so a literal stretch cannot have such a count. One or two pixels go out as
			// runs of one instead.
			if (count < 3)
			{
				for (int i = 0; i < count; ++i)
				{
					out.push_back(1);
					out.push_back(row[x + i]);
				}
			}
			else
			{
				out.push_back(0);
				out.push_back(static_cast<std::uint8_t>(count));
				out.insert(out.end(), row + x, row + end);
				// Literal stretches are padded to an even number of bytes.
				if (count % 2 != 0)
					out.push_back(0);
			}
			x = end;
		}
		// Zero, zero ends the row; zero, one after the last row ends the picture.
		out.push_back(0);
		out.push_back(0);
	}
	out.push_back(0);
	out.push_back(1);
	return out;
}

void CBmpWriter::Write8(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
	const Palette& palette)
{
	const std::size_t paddedRow = (static_cast<std::size_t>(width) + 3) / 4 * 4;
	const std::vector<std::uint8_t> coded = EncodeRunLength(width, height, pixels);
	const bool runLength = coded.size() < paddedRow * height;
	const auto dataSize = static_cast<std::uint32_t>(runLength ? coded.size() : paddedRow * height);
	std::vector<std::uint8_t> out = Headers(width, height, 8, runLength ? 1 : 0, static_cast<std::uint32_t>(palette.size()), dataSize);
	// The file stores an entry as blue, green, red and a zero byte, the reverse of the palette in
	// memory.
	for (const auto& colour : palette)
		out.insert(out.end(), {colour[2], colour[1], colour[0], 0});
	if (runLength)
		out.insert(out.end(), coded.begin(), coded.end());
	else
	{
		for (int y = 0; y < height; ++y)
		{
			const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width);
			out.insert(out.end(), first, first + width);
			out.insert(out.end(), paddedRow - width, 0);
		}
	}
	WriteFile(path, out);
}
