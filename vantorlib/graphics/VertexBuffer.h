// Vertices kept by a render device, filled through a lock and read by draws through a stream.
#pragma once

#include "graphics/RenderResource.h"
#include "graphics/RenderTypes.h"

class CVertexBuffer : public CRenderResource
{
public:
	// The bytes from offset on, size of them (0 and 0: the whole buffer); null when the range does
	// not lie in the buffer or the buffer is locked already. LOCK_DISCARD gives up the old contents.
	virtual void* Lock(uint32_t offset, uint32_t size, uint32_t flags) = 0;
	virtual RenderResult Unlock() = 0;
	// The length in bytes, usage, pool and the vertex format code.
	virtual SBufferDesc GetDesc() const = 0;
};
