// A cube of six square pictures of a render device, each with its chain of smaller levels: reflections and skies.
#pragma once

#include "graphics/BaseTexture.h"

class CSurface;

class CCubeTexture : public CBaseTexture
{
public:
	EResourceType GetType() const override { return RESOURCE_CUBETEXTURE; }
	// Every face has the same levels.
	virtual RenderResult GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const = 0;
	// The surface of a level of a face with a reference the caller releases; null for one the texture lacks.
	virtual CSurface* GetCubeMapSurface(ECubeFace face, uint32_t level) = 0;
	// As CSurface::LockRect on the level of the face.
	virtual RenderResult LockRect(ECubeFace face, uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags) = 0;
	virtual RenderResult UnlockRect(ECubeFace face, uint32_t level) = 0;
};
