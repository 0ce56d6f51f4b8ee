/*
 * Copies a list of raw vertices into a vertex buffer and remembers how to draw them. Create has to
 * succeed before Bind has a buffer to put on the stream.
 */
#include "graphics/PointListBuffer.h"

#include <cstring>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/RenderDevice.h"

bool CPointListBuffer::Create(CRenderDevice& device, const std::vector<uint8_t>& vertices, uint16_t stride, uint32_t fvf, const SMatrix& matrix)
{
	const uint32_t length = static_cast<uint32_t>(vertices.size());
	const RenderResult result = device.CreateVertexBuffer(length, USAGE_WRITEONLY, fvf, POOL_MANAGED, m_Buffer.Receive());
	// The lock is tried only on a buffer that was made, so one null test covers both failures.
	void* target = (!Failed(result) && m_Buffer) ? m_Buffer->Lock(0, 0, LOCK_NOSYSLOCK) : nullptr;
	if (target == nullptr)
	{
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Error create vertices " << result << " " << length << " " << fvf << std::endl;
		m_Buffer.Reset();
		return false;
	}
	std::memcpy(target, vertices.data(), length);
	m_Buffer->Unlock();
	m_Stride = stride;
	// The stride must not be 0; 96 bytes at stride 32 give 3 vertices.
	m_VertexCount = static_cast<uint16_t>(length / stride);
	m_FVF = fvf;
	m_Matrix = matrix;
	return true;
}

void CPointListBuffer::Bind(CRenderDevice& device) const
{
	device.SetStreamSource(0, m_Buffer.Get(), 0, m_Stride);
	device.SetFVF(m_FVF);
}
