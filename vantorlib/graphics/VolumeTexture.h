// A picture of a render device with depth, slices of pixels sampled in three dimensions, with its chain of smaller levels.
#pragma once

#include "graphics/BaseTexture.h"

class CVolumeTexture : public CBaseTexture
{
public:
	EResourceType GetType() const override { return RESOURCE_VOLUMETEXTURE; }
	virtual RenderResult GetLevelDesc(uint32_t level, SVolumeDesc& desc) const = 0;
	// The voxels of the box (the whole level when it is null), slices front first and rows top first.
	// Block-compressed levels lock whole 4 x 4 blocks. A lock that may write hands its box on when it closes.
	virtual RenderResult LockBox(uint32_t level, SLockedBox& locked, const SVolumeBox* box, uint32_t flags) = 0;
	virtual RenderResult UnlockBox(uint32_t level) = 0;
};
