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

	// Whether every pixel of the picture it was loaded from is fully opaque, so that whatever lies behind a picture
	// drawn over it need not be drawn; false for a texture not loaded from a picture.
	bool IsOpaque() const { return m_Opaque; }
	void SetOpaque(bool opaque) { m_Opaque = opaque; }

private:
	bool m_Opaque = false;
};
