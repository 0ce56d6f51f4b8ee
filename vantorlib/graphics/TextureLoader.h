// Textures made on a render device from texture files held in memory: flat, cube or volume, in the managed pool.
//
// The picture's format and levels are those of the file: DDS files keep their own, other files give one level of
// 32-bit colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/BaseTexture.h"
#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"

class CRenderDevice;

class CTextureLoader
{
public:
	// What a loaded texture file holds.
	struct SImageInfo
	{
		uint32_t width = 0;
		uint32_t height = 0;
		uint32_t depth = 0;
		uint32_t levels = 0;
		EFormat format = FORMAT_UNKNOWN;
	};

	// Makes a texture of the kind (RESOURCE_TEXTURE, RESOURCE_CUBETEXTURE or RESOURCE_VOLUMETEXTURE) from the
	// file's bytes. A flat texture takes the first face or slice of a cube or volume file; a cube needs a cube
	// file; a volume takes a volume file, or a flat one as one slice. RESULT_INVALID_DATA, with the reason in
	// error, for a file it cannot read or a kind the file does not hold; the device's failure when it refuses
	// the texture. With padToPowerOfTwo a flat texture is stored widened to the next power of two in each side
	// (the picture at its top left, the rest clear), as sprites take their texture coordinates; info keeps the
	// picture's own size.
	static RenderResult CreateFromFileInMemory(CRenderDevice* device, const std::string& name, const uint8_t* data, size_t size,
		EResourceType kind, CResourceRef<CBaseTexture>& texture, SImageInfo& info, std::string& error, bool padToPowerOfTwo = false);
};
