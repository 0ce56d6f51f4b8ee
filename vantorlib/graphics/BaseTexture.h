// What a texture stage samples: a picture with its chain of smaller levels.
#pragma once

#include <cstdint>

#include "graphics/RenderResource.h"

class CBaseTexture : public CRenderResource
{
public:
	virtual uint32_t GetLevelCount() const = 0;
};
