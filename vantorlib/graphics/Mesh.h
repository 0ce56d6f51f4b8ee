// A mesh of triangles on the render device, split by material into subsets that are drawn one at a time.
//
// One vertex buffer of a fixed vertex format and one 16-bit index buffer; each subset is a run of the
// indices. Mesh types build it from their model files; a mesh part draws one subset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CRenderDevice;

class CMesh
{
public:
	// A run of triangles: indices from startIndex on, naming vertices minIndex to minIndex + vertexCount - 1.
	struct SSubset
	{
		uint32_t startIndex = 0;
		uint32_t triangleCount = 0;
		uint32_t minIndex = 0;
		uint32_t vertexCount = 0;
	};

	// The vertices (stride bytes each, in the vertex format fvf) and indices are copied into buffers of the
	// device; null when the device cannot make them.
	static std::unique_ptr<CMesh> Create(CRenderDevice& device, uint32_t fvf, uint32_t stride, const void* vertices, uint32_t vertexCount,
		const std::vector<uint16_t>& indices, std::vector<SSubset> subsets);

	// Draws the subset's triangles with the device's current states; nothing for a subset the mesh has not.
	RenderResult DrawSubset(int subset) const;
	int GetSubsetCount() const { return static_cast<int>(m_Subsets.size()); }
	uint32_t GetFVF() const { return m_FVF; }

private:
	CMesh(CRenderDevice& device, uint32_t fvf, uint32_t stride, std::vector<SSubset> subsets);

	CRenderDevice& m_Device;
	uint32_t m_FVF;
	uint32_t m_Stride;
	std::vector<SSubset> m_Subsets;
	CResourceRef<CVertexBuffer> m_Vertices;
	CResourceRef<CIndexBuffer> m_Indices;
};
