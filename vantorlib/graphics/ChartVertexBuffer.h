// A static vertex buffer with its declaration, built once and shared by every chart type of one kind (bar charts,
// line charts) whose effect places the pre-built vertices from the chart's values.
#pragma once

#include <cstdint>

#include "core/Matrix.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

class CRenderDevice;
struct SVertexElement;

class CChartVertexBuffer
{
public:
	// Makes the declaration and a managed buffer holding the bytes; on a failure releases both and answers false.
	bool Create(CRenderDevice& device, const SVertexElement* elements, uint32_t elementCount, const void* vertices, uint32_t length);
	void Release();
	bool Exists() const { return static_cast<bool>(m_Buffer); }
	// Sets the declaration and the buffer as stream 0 with the stride.
	void Select(CRenderDevice& device, uint32_t stride) const;

	// The matrix that takes screen pixels (origin top left, y down) to clip space.
	static SMatrix PixelToClip(int screenWidth, int screenHeight);

private:
	CResourceRef<CVertexBuffer> m_Buffer;
	CResourceRef<CVertexDeclaration> m_Declaration;
};
