/*
 * Turns the bytes of a DDS file into a texture image. Read parses the header, has the pixel format
 * and then the shape checked, and compares the bytes those need with the bytes the file holds.
 * Only after that is the image reset and filled, so a refused file leaves it untouched. Compressed
 * blocks are copied as they are, while 32-bit pixels are reordered through the channel shifts
 * worked out with the format.
 */
#include "graphics/DdsReader.h"

#include <algorithm>
#include <cstring>

#include "graphics/MemoryVolumeTexture.h"
#include "graphics/TextureImage.h"

namespace
{
	constexpr size_t DDS_MAGIC_SIZE = 4;
	constexpr uint32_t DDS_HEADER_SIZE = 124;
	constexpr uint32_t DDS_PIXEL_FORMAT_SIZE = 32;
	constexpr uint32_t DDSD_MIPMAPCOUNT = 0x20000;
	constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
	constexpr uint32_t DDPF_FOURCC = 0x4;
	constexpr uint32_t DDPF_RGB = 0x40;
	constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200;
	constexpr uint32_t DDSCAPS2_ALL_FACES = 0xFC00;
	constexpr uint32_t DDSCAPS2_VOLUME = 0x200000;

	// The header's fields, after the four bytes "DDS ".
	struct SDdsHeader
	{
		uint32_t size = 0;
		uint32_t flags = 0;
		uint32_t height = 0;
		uint32_t width = 0;
		uint32_t depth = 0;
		uint32_t mipMapCount = 0;
		uint32_t formatSize = 0;
		uint32_t formatFlags = 0;
		uint32_t fourCC = 0;
		uint32_t bitCount = 0;
		uint32_t masks[4] = {};
		uint32_t caps2 = 0;
	};

	// The channels of a 32-bit colour: where blue, green, red and alpha lie in a pixel, -1 for none.
	struct SDdsChannels
	{
		int shift[4] = {-1, -1, -1, -1};
	};

	// Builds the little-endian number byte by byte, so neither the alignment of the data nor the
	// byte order of the machine matters. Four bytes must be readable.
	uint32_t DdsWord(const uint8_t* at)
	{
		return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16
			| static_cast<uint32_t>(at[3]) << 24;
	}

	// Offsets count from the byte after the magic. The last word read ends at byte 112, inside the
	// 124 bytes whose presence Read has checked.
	SDdsHeader ParseDdsHeader(const uint8_t* header)
	{
		SDdsHeader h;
		h.size = DdsWord(header);
		h.flags = DdsWord(header + 4);
		h.height = DdsWord(header + 8);
		h.width = DdsWord(header + 12);
		h.depth = DdsWord(header + 20);
		h.mipMapCount = DdsWord(header + 24);
		h.formatSize = DdsWord(header + 72);
		h.formatFlags = DdsWord(header + 76);
		h.fourCC = DdsWord(header + 80);
		h.bitCount = DdsWord(header + 84);
		for (int i = 0; i < 4; ++i)
			h.masks[i] = DdsWord(header + 88 + 4 * i);
		h.caps2 = DdsWord(header + 108);
		return h;
	}

	// The lowest byte is the first letter, so 0x32495441 reads "ATI2". Unprintable bytes become
	// question marks to keep the error message readable.
	std::string FourCCText(uint32_t fourCC)
	{
		std::string text;
		for (int i = 0; i < 4; ++i)
		{
			const char c = static_cast<char>((fourCC >> (8 * i)) & 0xFF);
			text += (c >= 32 && c < 127) ? c : '?';
		}
		return text;
	}

	// The shift of an 8-bit mask on a byte boundary, -1 for no mask, -2 for one the reader cannot take.
	int DdsMaskShift(uint32_t mask)
	{
		if (mask == 0)
			return -1;
		// 0x00FF0000 gives 16; 0x0000F800 matches no whole byte and falls through to -2.
		for (int shift = 0; shift < 32; shift += 8)
			if (mask == 0xFFu << shift)
				return shift;
		return -2;
	}

	// The format the header's pixel format names, or the reason it names none the reader takes.
	EFormat DdsFormat(const SDdsHeader& h, SDdsChannels& channels, std::string& error)
	{
		if ((h.formatFlags & DDPF_FOURCC) != 0)
		{
			// The format constants equal the four-character codes in the file, which is why the
			// code can be cast directly.
			if (h.fourCC == FORMAT_DXT1 || h.fourCC == FORMAT_DXT3 || h.fourCC == FORMAT_DXT5)
				return static_cast<EFormat>(h.fourCC);
			error = "the compression \"" + FourCCText(h.fourCC) + "\" is not supported (DXT1, DXT3 or DXT5)";
			return FORMAT_UNKNOWN;
		}
		if ((h.formatFlags & DDPF_RGB) == 0 || h.bitCount != 32)
		{
			error = "only block-compressed and 32-bit colour pixels are supported";
			return FORMAT_UNKNOWN;
		}
		// An alpha mask counts only when the flag announces it; otherwise its bits are treated as
		// absent and the alpha becomes 255.
		const uint32_t alphaMask = (h.formatFlags & DDPF_ALPHAPIXELS) != 0 ? h.masks[3] : 0;
		// The header lists red, green, blue, alpha, but the channels are kept as blue, green, red,
		// alpha. A red mask of 0xFF, green of 0xFF00 and blue of 0xFF0000 give the shifts 16, 8,
		// 0.
		const uint32_t masks[4] = {h.masks[2], h.masks[1], h.masks[0], alphaMask};
		for (int i = 0; i < 4; ++i)
			channels.shift[i] = DdsMaskShift(masks[i]);
		// Each colour needs a mask, so -1 and -2 both fail there; alpha may be absent and fails
		// only on -2.
		if (std::any_of(channels.shift, channels.shift + 3, [](int shift) { return shift < 0; }) || channels.shift[3] == -2)
		{
			error = "its colour masks are not whole bytes of a 32-bit pixel";
			return FORMAT_UNKNOWN;
		}
		return channels.shift[3] >= 0 ? FORMAT_A8R8G8B8 : FORMAT_X8R8G8B8;
	}

	// Copies 32-bit pixels into blue, green, red and alpha bytes; an image without alpha gets 255.
	void CopyDdsColour(const uint8_t* from, std::vector<uint8_t>& to, const SDdsChannels& channels)
	{
		// The loop follows the size of the destination, so the source must hold at least as many
		// bytes; Read's length check provides for that.
		for (size_t at = 0; at < to.size(); at += 4)
		{
			const uint32_t pixel = DdsWord(from + at);
			for (int channel = 0; channel < 4; ++channel)
			{
				const int shift = channels.shift[channel];
				to[at + channel] = shift >= 0 ? static_cast<uint8_t>(pixel >> shift) : 0xFF;
			}
		}
	}

	// Why the header describes no picture the reader can take, or the empty text when it does; fills in
	// the kind, the depth and the levels.
	std::string CheckDdsShape(const SDdsHeader& h, CTextureImage::EKind& kind, uint32_t& depth, uint32_t& levels)
	{
		const bool cube = (h.caps2 & DDSCAPS2_CUBEMAP) != 0;
		const bool volume = (h.caps2 & DDSCAPS2_VOLUME) != 0;
		kind = cube ? CTextureImage::KIND_CUBE : volume ? CTextureImage::KIND_VOLUME : CTextureImage::KIND_FLAT;
		// The depth field is used only for volumes; other kinds get 1 whatever the header says.
		depth = volume ? h.depth : 1;
		const uint32_t limit = CTextureImage::MAX_SIDE;
		if (h.width == 0 || h.height == 0 || h.width > limit || h.height > limit || depth == 0 || depth > limit)
			return "a size of " + std::to_string(h.width) + " x " + std::to_string(h.height) + " x " + std::to_string(depth)
				+ " pixels is not supported";
		if (cube && volume)
			return "it claims to be a cube and a volume at once";
		if (cube && ((h.caps2 & DDSCAPS2_ALL_FACES) != DDSCAPS2_ALL_FACES || h.width != h.height))
			return "a cube texture needs all six faces, square";
		const uint32_t chain = CMemoryVolumeTexture::CountLevels(h.width, h.height, depth);
		// The count is believed only with its flag set and when it is not zero; otherwise the file
		// has a single level.
		levels = (h.flags & DDSD_MIPMAPCOUNT) != 0 && h.mipMapCount > 0 ? h.mipMapCount : 1;
		// This also bounds the loop in DdsDataSize, which would otherwise run as often as the file
		// asks.
		if (levels > chain)
			return std::to_string(levels) + " levels are more than a picture of its size has (" + std::to_string(chain) + ")";
		return std::string();
	}

	// Sums the levels of one face in 64 bits and multiplies by the faces. A 32-bit cube of side 4
	// with 3 levels needs (64 + 16 + 4) * 6 = 504 bytes.
	uint64_t DdsDataSize(EFormat format, const SDdsHeader& h, uint32_t depth, uint32_t levels, uint32_t faces)
	{
		uint64_t total = 0;
		for (uint32_t level = 0; level < levels; ++level)
			total += CTextureImage::LevelSize(format, CTextureImage::LevelSide(h.width, level), CTextureImage::LevelSide(h.height, level),
				CTextureImage::LevelSide(depth, level));
		return total * faces;
	}
}

bool CDdsReader::Read(const uint8_t* data, size_t size, CTextureImage& image, std::string& error)
{
	// Has to come before any header read, and it keeps the subtraction for held from wrapping
	// below zero. The magic itself is not compared here.
	if (size < DDS_MAGIC_SIZE + DDS_HEADER_SIZE)
	{
		error = "the file ends inside its DDS header";
		return false;
	}
	const SDdsHeader h = ParseDdsHeader(data + DDS_MAGIC_SIZE);
	if (h.size != DDS_HEADER_SIZE || h.formatSize != DDS_PIXEL_FORMAT_SIZE)
	{
		error = "its DDS header gives sizes of " + std::to_string(h.size) + " and " + std::to_string(h.formatSize) + " bytes, not 124 and 32";
		return false;
	}
	SDdsChannels channels;
	const EFormat format = DdsFormat(h, channels, error);
	CTextureImage::EKind kind = CTextureImage::KIND_FLAT;
	uint32_t depth = 1;
	uint32_t levels = 1;
	// For an unknown format the shape check is skipped, which preserves the reason DdsFormat
	// wrote. When both pass, error ends up empty.
	if (format == FORMAT_UNKNOWN || !(error = CheckDdsShape(h, kind, depth, levels)).empty())
		return false;
	const uint32_t faces = kind == CTextureImage::KIND_CUBE ? 6 : 1;
	const uint64_t needed = DdsDataSize(format, h, depth, levels, faces);
	const uint64_t held = size - DDS_MAGIC_SIZE - DDS_HEADER_SIZE;
	// Bytes beyond the needed ones are accepted and ignored.
	if (needed > held)
	{
		error = "the file ends inside its pixel data (" + std::to_string(needed) + " bytes needed, " + std::to_string(held) + " there)";
		return false;
	}
	image.Reset(kind, format, h.width, h.height, depth, levels);
	const uint8_t* at = data + DDS_MAGIC_SIZE + DDS_HEADER_SIZE;
	// The file stores one face with its whole chain of levels before the next face.
	for (uint32_t face = 0; face < faces; ++face)
	{
		for (uint32_t level = 0; level < levels; ++level)
		{
			std::vector<uint8_t>& bytes = image.GetBytes(face, level);
			if (IsCompressedFormat(format))
				std::memcpy(bytes.data(), at, bytes.size());
			else
				CopyDdsColour(at, bytes, channels);
			// The step is the size of the image's own buffer, so Reset must size its buffers as
			// LevelSize does, or the reads drift away from the length checked above.
			at += bytes.size();
		}
	}
	return true;
}
