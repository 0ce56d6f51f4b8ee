// A rectangle of pixels of a render device.
//
// A level of a texture, the back buffer, a render target, a depth buffer or a plain surface in system memory.
#pragma once

#include "graphics/RenderResource.h"
#include "graphics/RenderTypes.h"

class CSurface : public CRenderResource
{
public:
	virtual SSurfaceDesc GetDesc() const = 0;
	// The pixels of the rectangle (the whole surface when it is null), rows top first. Render
	// targets and depth buffers cannot be locked (RESULT_INVALID_CALL); read a render target back
	// with CRenderDevice::GetRenderTargetData.
	virtual RenderResult LockRect(SLockedRect& locked, const SRect* rect, uint32_t flags) = 0;
	virtual RenderResult UnlockRect() = 0;

protected:
	CSurface() = default;
	explicit CSurface(CRenderResource* container) : CRenderResource(container) {}
};
