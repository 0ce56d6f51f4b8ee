// Fuzz target for TGA, PNG and BMP textures: whatever the header claims, reading ends with a whole picture or a
// refusal, and never reads or writes past the bytes given.

#include "graphics/TextureImage.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CTextureImage image;
	std::string error;
	if (!image.Read("fuzz.tga", data, size, error))
	{
		if (error.empty())
			__builtin_trap();
		return 0;
	}
	if (image.GetWidth() == 0 || image.GetHeight() == 0
		|| image.GetBytes(0, 0).size() != CTextureImage::LevelSize(image.GetFormat(), image.GetWidth(), image.GetHeight(), 1))
		__builtin_trap();
	return 0;
}
