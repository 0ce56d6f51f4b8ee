// The reader of DDS texture files: flat, cube and volume textures with their levels, in DXT1, DXT3, DXT5 or 32-bit colour.
//
// Texture files come from mods: every size and field of the header is checked against the file's length before a
// byte of pixel data is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CTextureImage;

class CDdsReader
{
public:
	// The file's bytes begin with "DDS ". False, with the reason in error, for a file it cannot take
	// whole; image then holds nothing of it.
	static bool Read(const uint8_t* data, size_t size, CTextureImage& image, std::string& error);
};
