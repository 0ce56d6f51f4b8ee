// A flat picture of a render device with its chain of smaller levels, filled through locks of its levels.
#pragma once

#include "graphics/BaseTexture.h"
#include "graphics/RenderTypes.h"

class CSurface;

class CTexture : public CBaseTexture
{
public:
	virtual RenderResult GetLevelDesc(uint32_t level, SSurfaceDesc& desc) const = 0;
	// The surface of a level with a reference the caller releases; null for a level the texture lacks.
	virtual CSurface* GetSurfaceLevel(uint32_t level) = 0;
	// As CSurface::LockRect on the level.
	virtual RenderResult LockRect(uint32_t level, SLockedRect& locked, const SRect* rect, uint32_t flags) = 0;
	virtual RenderResult UnlockRect(uint32_t level) = 0;
};
