// A picture read from a texture file: its kind, pixel format, size, and the bytes of every level of every face.
//
// The texture files are DDS (read by CDdsReader), BMP (read by CBitmap), PNG and TGA (read by stb_image); rows lie
// top first, as textures keep them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/RenderTypes.h"

class CTextureImage
{
public:
	enum EKind
	{
		KIND_FLAT,
		KIND_CUBE,
		KIND_VOLUME,
	};

	// The largest width, height or depth a texture file may give.
	static constexpr uint32_t MAX_SIDE = 16384;

	// Reads the texture file of that name held in memory; false, with the reason in error, for bytes it
	// cannot take whole.
	bool Read(const std::string& name, const uint8_t* data, size_t size, std::string& error);

	// Makes an image of that kind, format and size with every level's bytes zero: cubes have six faces,
	// the others one.
	void Reset(EKind kind, EFormat format, uint32_t width, uint32_t height, uint32_t depth, uint32_t levels);
	// Widens a flat picture to the next power of two in each side, as textures are stored: every level keeps its
	// pixels at the top left and the rest is zero (clear black). Cubes and volumes stay as they are.
	void PadToPowerOfTwo();
	// Whether every pixel of the first level of every face is fully opaque: formats without alpha are, DXT1 unless a
	// block uses its clear colour, formats with alpha when every alpha value is full.
	bool IsOpaque() const;

	EKind GetKind() const { return m_Kind; }
	EFormat GetFormat() const { return m_Format; }
	uint32_t GetWidth() const { return m_Width; }
	uint32_t GetHeight() const { return m_Height; }
	uint32_t GetDepth() const { return m_Depth; }
	uint32_t GetLevelCount() const { return m_Levels; }
	uint32_t GetFaceCount() const { return m_Kind == KIND_CUBE ? 6 : 1; }
	// The bytes of a level of a face: rows (of pixels, or of 4 x 4 blocks) top first, a volume's slices front first.
	std::vector<uint8_t>& GetBytes(uint32_t face, uint32_t level) { return m_Bytes[face * m_Levels + level]; }
	const std::vector<uint8_t>& GetBytes(uint32_t face, uint32_t level) const { return m_Bytes[face * m_Levels + level]; }

	// The bytes from one row of a level of that width to the next, how many rows a slice has, and how
	// many bytes a whole level takes.
	static uint64_t RowPitch(EFormat format, uint32_t width);
	static uint32_t RowCount(EFormat format, uint32_t height);
	static uint64_t LevelSize(EFormat format, uint32_t width, uint32_t height, uint32_t depth);
	// A side of level level of a chain: halved each level, never below 1.
	static uint32_t LevelSide(uint32_t side, uint32_t level);

private:
	// A PNG or TGA file, through stb_image.
	bool ReadStbImage(const uint8_t* data, size_t size, std::string& error);
	// A BMP file of 16 or 24 bits per pixel, through CBitmap.
	bool ReadBitmap(const std::string& name, const uint8_t* data, size_t size, std::string& error);

	EKind m_Kind = KIND_FLAT;
	EFormat m_Format = FORMAT_UNKNOWN;
	uint32_t m_Width = 0;
	uint32_t m_Height = 0;
	uint32_t m_Depth = 0;
	uint32_t m_Levels = 0;
	std::vector<std::vector<uint8_t>> m_Bytes;
};
