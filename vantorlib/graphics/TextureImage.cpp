#include "graphics/TextureImage.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "graphics/Bitmap.h"
#include "graphics/DdsReader.h"

namespace
{
	std::string TextureSizeText(uint32_t width, uint32_t height)
	{
		return std::to_string(width) + " x " + std::to_string(height);
	}

	// The 8-bit value of a 5-bit channel.
	uint8_t ExpandTextureFiveBits(uint32_t value)
	{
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
	m_Kind = kind;
	m_Format = format;
	m_Width = width;
	m_Height = height;
	m_Depth = depth;
	m_Levels = levels;
	m_Bytes.assign(static_cast<size_t>(GetFaceCount()) * levels, std::vector<uint8_t>());
	for (uint32_t face = 0; face < GetFaceCount(); ++face)
		for (uint32_t level = 0; level < levels; ++level)
			GetBytes(face, level).resize(static_cast<size_t>(
				LevelSize(format, LevelSide(width, level), LevelSide(height, level), LevelSide(depth, level))));
}

uint64_t CTextureImage::RowPitch(EFormat format, uint32_t width)
{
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
	const uint32_t halved = level < 32 ? side >> level : 0;
	return halved > 0 ? halved : 1;
}

bool CTextureImage::ReadStbImage(const uint8_t* data, size_t size, std::string& error)
{
	int width = 0;
	int height = 0;
	int channels = 0;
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
	stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
	if (pixels == nullptr)
	{
		error = std::string("the picture is broken (") + stbi_failure_reason() + ")";
		return false;
	}
	const bool alpha = channels == 2 || channels == 4;
	Reset(KIND_FLAT, alpha ? FORMAT_A8R8G8B8 : FORMAT_X8R8G8B8, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1);
	std::vector<uint8_t>& bytes = GetBytes(0, 0);
	for (size_t at = 0; at < bytes.size(); at += 4)
	{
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
