// Vertex indices of 16 or 32 bits kept by a render device, filled through a lock and read by indexed draws.
#pragma once

#include "graphics/RenderResource.h"
#include "graphics/RenderTypes.h"

class CIndexBuffer : public CRenderResource
{
public:
	// As CVertexBuffer::Lock.
	virtual void* Lock(uint32_t offset, uint32_t size, uint32_t flags) = 0;
	virtual RenderResult Unlock() = 0;
	// The length in bytes, usage, pool and the index format (FORMAT_INDEX16 or FORMAT_INDEX32).
	virtual SBufferDesc GetDesc() const = 0;
};
