// Fuzz target for DDS texture files: whatever the header claims, reading ends with a whole picture or a refusal,
// and never reads or writes past the bytes given.

#include "graphics/DdsReader.h"
#include "graphics/TextureImage.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CTextureImage image;
	std::string error;
	if (!CDdsReader::Read(data, size, image, error))
		return 0;
	for (uint32_t face = 0; face < image.GetFaceCount(); ++face)
		for (uint32_t level = 0; level < image.GetLevelCount(); ++level)
			if (image.GetBytes(face, level).size()
				!= CTextureImage::LevelSize(image.GetFormat(), CTextureImage::LevelSide(image.GetWidth(), level),
					CTextureImage::LevelSide(image.GetHeight(), level), CTextureImage::LevelSide(image.GetDepth(), level)))
				__builtin_trap();
	return 0;
}
