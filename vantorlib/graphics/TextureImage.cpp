/*
 * Turns the bytes of a texture file into rows of pixels or blocks, and answers questions about
 * their layout and opacity. Read looks at the first bytes to pick a decoder. The BMP and stb_image
 * paths check the picture first, then call Reset, which sizes every level, and write their pixels
 * through GetBytes. Padding and the opacity test work on those finished bytes, so they belong
 * after a successful Read. RowPitch, RowCount and LevelSide hold the size rules that the steps
 * share.
 */
#include "graphics/TextureImage.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/Utilities.h"
#include "graphics/Bitmap.h"
#include "graphics/DdsReader.h"

namespace
{
	// Whether every alpha value of a level's bytes is full: pixels of the size, the alpha at that byte.
	bool AlphaBytesFull(const std::vector<uint8_t>& bytes, size_t pixelSize, size_t alphaAt, uint8_t full)
	{
		// With a pixel size of 4 and the alpha at 3 this tests bytes 3, 7, 11 and so on. The mask
		// leaves out colour bits that share the byte: for A1R5G5B5 a high byte of 0xBF passes, as
		// 0xBF & 0x80 is 0x80.
		for (size_t at = alphaAt; at < bytes.size(); at += pixelSize)
			if ((bytes[at] & full) != full)
				return false;
		return true;
	}

	// A DXT1 block is clear where it uses index 3 in its three-colour mode (first colour not above the second).
	bool Dxt1BlocksOpaque(const std::vector<uint8_t>& bytes)
	{
		for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
		{
			// Both colours are stored low byte first, so bytes 00 F8 make 0xF800. The mode depends
			// on comparing these whole 16-bit values.
			const unsigned first = bytes[at] | bytes[at + 1] << 8;
			const unsigned second = bytes[at + 2] | bytes[at + 3] << 8;
			if (first > second)
				continue;
			// The last four bytes hold sixteen two-bit indices, lowest bits first: 0xE4 gives 0,
			// 1, 2, 3, and its last pixel is clear.
			for (size_t index = 4; index < 8; ++index)
				for (int shift = 0; shift < 8; shift += 2)
					if ((bytes[at + index] >> shift & 3) == 3)
						return false;
		}
		return true;
	}

	// The alpha of index i of a DXT5 block's two ends: interpolated between them, or in the six-value mode also 0 and 255.
	unsigned Dxt5Alpha(unsigned first, unsigned second, unsigned index)
	{
		if (index < 2)
			return index == 0 ? first : second;
		// Eight-value mode: indices 2 to 7 step from the first end to the second. Ends 255 and 0
		// give (6 * 255 + 0) / 7 = 218 for index 2.
		if (first > second)
			return ((8 - index) * first + (index - 1) * second) / 7;
		if (index >= 6)
			return index == 6 ? 0 : 255;
		// Six-value mode, for indices 2 to 5: ends 0 and 255 give (0 + 1 * 255) / 5 = 51 for index
		// 2.
		return ((6 - index) * first + (index - 1) * second) / 5;
	}

	// DXT3 holds four bits of alpha a pixel, DXT5 two alpha ends and three-bit indices, in the first 8 bytes of a block.
	bool AlphaBlocksOpaque(EFormat format, const std::vector<uint8_t>& bytes)
	{
		for (size_t at = 0; at + 16 <= bytes.size(); at += 16)
		{
			if (format == FORMAT_DXT3)
			{
				for (size_t i = 0; i < 8; ++i)
					if (bytes[at + i] != 0xFF)
						return false;
				continue;
			}
			// The 48 index bits are gathered into one number because an index can cross a byte
			// edge: pixel 2 takes bits 6 to 8.
			uint64_t indices = 0;
			for (size_t i = 0; i < 6; ++i)
				indices |= static_cast<uint64_t>(bytes[at + 2 + i]) << (8 * i);
			// The alpha a pixel really uses decides, not the ends: a block with ends 255 and 0 is
			// still opaque when all its indices are 0.
			for (int pixel = 0; pixel < 16; ++pixel)
				if (Dxt5Alpha(bytes[at], bytes[at + 1], static_cast<unsigned>(indices >> (3 * pixel) & 7)) != 0xFF)
					return false;
		}
		return true;
	}

	bool IsLevelOpaque(EFormat format, const std::vector<uint8_t>& bytes)
	{
		switch (format)
		{
		case FORMAT_R8G8B8:
		case FORMAT_X8R8G8B8:
		case FORMAT_R5G6B5:
		case FORMAT_X1R5G5B5:
		case FORMAT_X4R4G4B4:
		case FORMAT_L8:
			return true;
		case FORMAT_A8R8G8B8:
			return AlphaBytesFull(bytes, 4, 3, 0xFF);
		case FORMAT_A1R5G5B5:
			return AlphaBytesFull(bytes, 2, 1, 0x80);
		case FORMAT_A4R4G4B4:
			return AlphaBytesFull(bytes, 2, 1, 0xF0);
		case FORMAT_A8L8:
			return AlphaBytesFull(bytes, 2, 1, 0xFF);
		case FORMAT_DXT1:
			return Dxt1BlocksOpaque(bytes);
		case FORMAT_DXT3:
		case FORMAT_DXT5:
			return AlphaBlocksOpaque(format, bytes);
		// A format not listed counts as not opaque, because nothing here knows where its alpha
		// lies.
		default:
			return false;
		}
	}

	std::string TextureSizeText(uint32_t width, uint32_t height)
	{
		return std::to_string(width) + " x " + std::to_string(height);
	}

	constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

	uint32_t ReadBigEndian32(const uint8_t* at)
	{
		return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 | static_cast<uint32_t>(at[2]) << 8 | at[3];
	}

	// Empty when every chunk of the PNG file lies inside it, up to its "IEND"; else why not.
	std::string CheckPngChunks(const uint8_t* data, size_t size)
	{
		size_t at = sizeof(PNG_SIGNATURE);
		// A chunk takes 12 bytes besides its data: length, type and checksum. The caller has
		// matched the 8-byte signature, so size - at cannot wrap at the start, and the length test
		// below keeps it from wrapping later.
		while (size - at >= 12)
		{
			const uint32_t length = ReadBigEndian32(data + at);
			if (length > 0x7FFFFFFFu || length > size - at - 12)
				return "a chunk at byte " + std::to_string(at) + " runs past the end of the file";
			const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
			// A 13-byte first chunk moves from byte 8 to 33; in a 45-byte file exactly 12 bytes
			// remain, enough for an empty "IEND".
			at += 12 + static_cast<size_t>(length);
			if (end)
				return std::string();
		}
		return "the file ends before its last chunk";
	}

	// Whether the bytes start as a TGA file's header (a colour map flag and an image kind that file reader takes).
	bool LooksLikeTga(const uint8_t* data, size_t size)
	{
		// TGA has no signature at its start, so these two header bytes have to do.
		if (size < 3 || data[1] > 1)
			return false;
		const uint8_t kind = data[2];
		return kind == 1 || kind == 2 || kind == 3 || kind == 9 || kind == 10 || kind == 11;
	}

	// Empty when the TGA file holds every pixel its header claims (run-length packets read through); else why not.
	std::string CheckTgaPixels(const uint8_t* data, size_t size)
	{
		if (size < 18)
			return "the file ends inside its header";
		const uint32_t mapLength = static_cast<uint32_t>(data[5]) | static_cast<uint32_t>(data[6]) << 8;
		// Colour map entries take whole bytes: 256 entries of 15 bits need 256 * 2 = 512 bytes.
		const uint64_t mapBytes = data[1] != 0 ? static_cast<uint64_t>(mapLength) * ((data[7] + 7u) / 8u) : 0;
		const uint64_t width = static_cast<uint64_t>(data[12]) | static_cast<uint64_t>(data[13]) << 8;
		const uint64_t height = static_cast<uint64_t>(data[14]) | static_cast<uint64_t>(data[15]) << 8;
		const uint64_t pixelBytes = (data[16] + 7u) / 8u;
		// The pixels follow the 18-byte header, an identification field of data[0] bytes and the
		// colour map.
		const uint64_t start = 18u + data[0] + mapBytes;
		if (start > size)
			return "the file ends inside its header";
		const uint64_t pixels = width * height;
		if (data[2] < 9)
			return pixels * pixelBytes > size - start ? "the file ends inside its pixels" : std::string();
		uint64_t at = start;
		for (uint64_t read = 0; read < pixels;)
		{
			if (at >= size)
				return "the file ends inside its pixels";
			const uint8_t packet = data[at++];
			const uint64_t count = (packet & 0x7Fu) + 1u;
			// A packet with the top bit set stores one pixel to repeat, any other stores each
			// pixel: at 3 bytes per pixel 0x83 is followed by 3 bytes and 0x03 by 12, and both
			// stand for 4 pixels.
			at += packet & 0x80u ? pixelBytes : count * pixelBytes;
			read += count;
		}
		// The loop tests only where a packet begins, so a last packet that runs past the end shows
		// here.
		return at > size ? "the file ends inside its pixels" : std::string();
	}

	// The 8-bit value of a 5-bit channel.
	uint8_t ExpandTextureFiveBits(uint32_t value)
	{
		// Repeating the top bits at the bottom makes the range reach both ends: 31 becomes 248 | 7
		// = 255, and 0 stays 0.
		return static_cast<uint8_t>((value << 3) | (value >> 2));
	}
}

bool CTextureImage::Read(const std::string& name, const uint8_t* data, size_t size, std::string& error)
{
	if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
		return CDdsReader::Read(data, size, *this, error);
	if (size >= 2 && data[0] == 'B' && data[1] == 'M')
		return ReadBitmap(name, data, size, error);
	return ReadStbImage(data, size, error);
}

void CTextureImage::Reset(EKind kind, EFormat format, uint32_t width, uint32_t height, uint32_t depth, uint32_t levels)
{
	// The kind and level count must be set before the loops, since GetFaceCount and GetBytes work
	// from them.
	m_Kind = kind;
	m_Format = format;
	m_Width = width;
	m_Height = height;
	m_Depth = depth;
	m_Levels = levels;
	// Replacing the old vectors with empty ones makes each resize below fill its whole level with
	// zeros, whatever the image held before.
	m_Bytes.assign(static_cast<size_t>(GetFaceCount()) * levels, std::vector<uint8_t>());
	for (uint32_t face = 0; face < GetFaceCount(); ++face)
		for (uint32_t level = 0; level < levels; ++level)
			GetBytes(face, level).resize(static_cast<size_t>(
				LevelSize(format, LevelSide(width, level), LevelSide(height, level), LevelSide(depth, level))));
}

void CTextureImage::PadToPowerOfTwo()
{
	const auto paddedWidth = static_cast<uint32_t>(NextPowerOfTwo(static_cast<int>(m_Width)));
	const auto paddedHeight = static_cast<uint32_t>(NextPowerOfTwo(static_cast<int>(m_Height)));
	if (m_Kind != KIND_FLAT || (paddedWidth == m_Width && paddedHeight == m_Height))
		return;
	for (uint32_t level = 0; level < m_Levels; ++level)
	{
		// Old and new pitches differ, so rows are copied one by one: a 100 x 60 picture of 4-byte
		// pixels has its 400-byte rows placed 512 bytes apart in a 128 x 64 one.
		const uint64_t fromPitch = RowPitch(m_Format, LevelSide(m_Width, level));
		const uint64_t toPitch = RowPitch(m_Format, LevelSide(paddedWidth, level));
		const uint32_t rows = RowCount(m_Format, LevelSide(m_Height, level));
		const std::vector<uint8_t>& from = GetBytes(0, level);
		std::vector<uint8_t> to(static_cast<size_t>(LevelSize(m_Format, LevelSide(paddedWidth, level), LevelSide(paddedHeight, level), 1)), 0);
		for (uint32_t row = 0; row < rows; ++row)
			std::memcpy(to.data() + row * toPitch, from.data() + row * fromPitch, static_cast<size_t>(fromPitch));
		GetBytes(0, level) = std::move(to);
	}
	// The sides change last because the loop still needs the old ones to find the source rows.
	m_Width = paddedWidth;
	m_Height = paddedHeight;
}

bool CTextureImage::IsOpaque() const
{
	// The level test keeps GetBytes away from an image without levels, which is then reported as
	// not opaque.
	for (uint32_t face = 0; face < GetFaceCount() && m_Levels > 0; ++face)
		if (!IsLevelOpaque(m_Format, GetBytes(face, 0)))
			return false;
	return m_Levels > 0;
}

uint64_t CTextureImage::RowPitch(EFormat format, uint32_t width)
{
	// Compressed formats count blocks of 4 pixels, rounded up: a width of 10 makes (10 + 3) / 4 =
	// 3 blocks.
	const uint64_t units = IsCompressedFormat(format) ? (static_cast<uint64_t>(width) + 3) / 4 : width;
	return units * static_cast<uint64_t>(GetFormatBytes(format));
}

uint32_t CTextureImage::RowCount(EFormat format, uint32_t height)
{
	return IsCompressedFormat(format) ? (height + 3) / 4 : height;
}

uint64_t CTextureImage::LevelSize(EFormat format, uint32_t width, uint32_t height, uint32_t depth)
{
	return RowPitch(format, width) * RowCount(format, height) * depth;
}

uint32_t CTextureImage::LevelSide(uint32_t side, uint32_t level)
{
	// Shifting a 32-bit value by 32 or more is undefined in C++, hence the guard. A 16 x 4 picture
	// has 2 x 1 at level 3.
	const uint32_t halved = level < 32 ? side >> level : 0;
	return halved > 0 ? halved : 1;
}

bool CTextureImage::ReadStbImage(const uint8_t* data, size_t size, std::string& error)
{
	int width = 0;
	int height = 0;
	int channels = 0;
	// stb_image takes the length as an int. Only the picture's header is asked for here, so an
	// unsupported size is refused before any pixels are decoded.
	if (size > static_cast<size_t>(INT_MAX) || stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 0)
	{
		error = "it is no picture the engine reads (DDS, BMP, PNG or TGA)";
		return false;
	}
	if (width < 1 || height < 1 || width > static_cast<int>(MAX_SIDE) || height > static_cast<int>(MAX_SIDE))
	{
		error = "a size of " + TextureSizeText(static_cast<uint32_t>(width), static_cast<uint32_t>(height)) + " pixels is not supported";
		return false;
	}
	// The picture reader fills what a file lacks with zeros: a file that ends early is refused before.
	std::string broken;
	if (size >= sizeof(PNG_SIGNATURE) && std::memcmp(data, PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) == 0)
		broken = CheckPngChunks(data, size);
	else if (LooksLikeTga(data, size))
		broken = CheckTgaPixels(data, size);
	if (!broken.empty())
	{
		error = "the picture is broken (" + broken + ")";
		return false;
	}
	// The 4 asks for red, green, blue and alpha in every case, while channels still receives the
	// count the file itself has.
	stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
	if (pixels == nullptr)
	{
		error = std::string("the picture is broken (") + stbi_failure_reason() + ")";
		return false;
	}
	// Two channels are grey with alpha, four are colour with alpha; one and three carry no alpha.
	const bool alpha = channels == 2 || channels == 4;
	Reset(KIND_FLAT, alpha ? FORMAT_A8R8G8B8 : FORMAT_X8R8G8B8, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1);
	std::vector<uint8_t>& bytes = GetBytes(0, 0);
	for (size_t at = 0; at < bytes.size(); at += 4)
	{
		// stb_image gives red first, but these formats keep blue first in memory, so the two swap
		// places.
		bytes[at] = pixels[at + 2];
		bytes[at + 1] = pixels[at + 1];
		bytes[at + 2] = pixels[at];
		bytes[at + 3] = pixels[at + 3];
	}
	stbi_image_free(pixels);
	return true;
}

bool CTextureImage::ReadBitmap(const std::string& name, const uint8_t* data, size_t size, std::string& error)
{
	CMemoryFile file(new CByteBuffer(data, size), false, FILE_BINARY, true);
	file.SetName(name);
	CBitmap bitmap;
	if (!bitmap.Load(file, CBitmap::ROWS_TOP_FIRST))
	{
		error = bitmap.GetError();
		return false;
	}
	const int bits = bitmap.GetBitsPerPixel();
	if (bitmap.GetWidth() > static_cast<int>(MAX_SIDE) || bitmap.GetHeight() > static_cast<int>(MAX_SIDE))
	{
		error = "a size of " + TextureSizeText(static_cast<uint32_t>(bitmap.GetWidth()), static_cast<uint32_t>(bitmap.GetHeight()))
			+ " pixels is not supported";
		return false;
	}
	// The pixel loop below knows just these two layouts.
	if (bits != 16 && bits != 24)
	{
		error = "a BMP texture needs 16 or 24 bits per pixel, not " + std::to_string(bits);
		return false;
	}
	Reset(KIND_FLAT, FORMAT_X8R8G8B8, static_cast<uint32_t>(bitmap.GetWidth()), static_cast<uint32_t>(bitmap.GetHeight()), 1, 1);
	uint8_t* out = GetBytes(0, 0).data();
	for (int y = 0; y < bitmap.GetHeight(); ++y)
	{
		for (int x = 0; x < bitmap.GetWidth(); ++x, out += 4)
		{
			const uint8_t* pixel = bitmap.GetPixel(x, y);
			if (bits == 24)
			{
				out[0] = pixel[0];
				out[1] = pixel[1];
				out[2] = pixel[2];
			}
			else
			{
				// Sixteen-bit pixels hold five bits a channel with blue lowest: 0x7C00 gives red
				// 255 and no green or blue. The top bit is ignored.
				const uint32_t value = static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8;
				out[0] = ExpandTextureFiveBits(value & 31);
				out[1] = ExpandTextureFiveBits((value >> 5) & 31);
				out[2] = ExpandTextureFiveBits((value >> 10) & 31);
			}
			out[3] = 255;
		}
	}
	return true;
}
