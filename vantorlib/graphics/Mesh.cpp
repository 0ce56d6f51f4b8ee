/*
 * Copies a triangle mesh into one vertex buffer and one index buffer of the device and draws it
 * run by run. Create makes and fills both buffers before it hands out a mesh, so DrawSubset can
 * bind them without checking them again. The mesh keeps only a reference to the device, which must
 * stay alive as long as subsets are drawn.
 */
#include "graphics/Mesh.h"

#include <cstring>

#include "graphics/RenderDevice.h"

namespace
{
	// Copies the bytes into the locked buffer; false when it cannot be locked.
	template <class TBuffer>
	bool FillMeshBuffer(TBuffer& buffer, const void* bytes, std::size_t size)
	{
		void* target = buffer.Lock(0, 0, 0);
		if (target == nullptr)
			return false;
		std::memcpy(target, bytes, size);
		buffer.Unlock();
		return true;
	}
}

CMesh::CMesh(CRenderDevice& device, uint32_t fvf, uint32_t stride, std::vector<SSubset> subsets)
	: m_Device(device), m_FVF(fvf), m_Stride(stride), m_Subsets(std::move(subsets))
{
}

std::unique_ptr<CMesh> CMesh::Create(CRenderDevice& device, uint32_t fvf, uint32_t stride, const void* vertices, uint32_t vertexCount,
	const std::vector<uint16_t>& indices, std::vector<SSubset> subsets)
{
	std::unique_ptr<CMesh> mesh(new CMesh(device, fvf, stride, std::move(subsets)));
	const uint32_t vertexBytes = vertexCount * stride;
	const auto indexBytes = static_cast<uint32_t>(indices.size() * sizeof(uint16_t));
	// Empty vertices or indices give null before the device is asked for a buffer.
	if (vertexBytes == 0 || indexBytes == 0)
		return nullptr;
	// The chain stops at the first failure, so filling starts only once both buffers exist; on
	// failure the half-built mesh is destroyed on return.
	if (Failed(device.CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, fvf, POOL_MANAGED, mesh->m_Vertices.Receive()))
		|| Failed(device.CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, FORMAT_INDEX16, POOL_MANAGED, mesh->m_Indices.Receive()))
		|| !FillMeshBuffer(*mesh->m_Vertices.Get(), vertices, vertexBytes) || !FillMeshBuffer(*mesh->m_Indices.Get(), indices.data(), indexBytes))
		return nullptr;
	return mesh;
}

RenderResult CMesh::DrawSubset(int subset) const
{
	// Checked before the cast below, which would turn -1 into a huge index.
	if (subset < 0 || subset >= GetSubsetCount())
		return RESULT_INVALID_CALL;
	const SSubset& run = m_Subsets[static_cast<std::size_t>(subset)];
	m_Device.SetFVF(m_FVF);
	m_Device.SetStreamSource(0, m_Vertices.Get(), 0, m_Stride);
	m_Device.SetIndices(m_Indices.Get());
	return m_Device.DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, run.minIndex, run.vertexCount, run.startIndex, run.triangleCount);
}
