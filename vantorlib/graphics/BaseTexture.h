// What a texture stage samples: a picture with its chain of smaller levels, flat, a cube of six faces or a volume.
#pragma once

#include <cstdint>

#include "graphics/RenderResource.h"
#include "graphics/RenderTypes.h"

class CBaseTexture : public CRenderResource
{
public:
	// RESOURCE_TEXTURE, RESOURCE_CUBETEXTURE or RESOURCE_VOLUMETEXTURE.
	virtual EResourceType GetType() const = 0;
	virtual uint32_t GetLevelCount() const = 0;
};
