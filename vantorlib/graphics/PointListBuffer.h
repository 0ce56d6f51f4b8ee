// A vertex buffer made from a list of points, with its layout and the matrix its maker gave; the base of the
// drawing records callers get back from the graphics object.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Matrix.h"
#include "graphics/ResourceRef.h"
#include "graphics/VertexBuffer.h"

class CRenderDevice;

class CPointListBuffer
{
public:
	virtual ~CPointListBuffer() = default;

	// A managed buffer holding the vertices; false, logged, when the device makes or locks none.
	bool Create(CRenderDevice& device, const std::vector<uint8_t>& vertices, uint16_t stride, uint32_t fvf, const SMatrix& matrix);

	CVertexBuffer* GetVertexBuffer() const { return m_Buffer.Get(); }
	uint16_t GetStride() const { return m_Stride; }
	uint16_t GetVertexCount() const { return m_VertexCount; }
	uint32_t GetFVF() const { return m_FVF; }
	const SMatrix& GetMatrix() const { return m_Matrix; }

protected:
	// The buffer on stream 0 with its layout.
	void Bind(CRenderDevice& device) const;

private:
	CResourceRef<CVertexBuffer> m_Buffer;
	uint16_t m_Stride = 0;
	uint16_t m_VertexCount = 0;
	uint32_t m_FVF = 0;
	SMatrix m_Matrix;
};
