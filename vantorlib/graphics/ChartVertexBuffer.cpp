/*
 * Uploads a fixed set of vertices once and binds it for drawing. Create must succeed before Select
 * is used, and a failed Create leaves neither resource behind.
 */
#include "graphics/ChartVertexBuffer.h"

#include <cstring>

#include "graphics/RenderDevice.h"

bool CChartVertexBuffer::Create(CRenderDevice& device, const SVertexElement* elements, uint32_t elementCount, const void* vertices,
	uint32_t length)
{
	if (Failed(device.CreateVertexDeclaration(elements, elementCount, m_Declaration.Receive())) ||
		Failed(device.CreateVertexBuffer(length, USAGE_WRITEONLY, 0, POOL_MANAGED, m_Buffer.Receive())))
	{
		Release();
		return false;
	}
	void* target = m_Buffer->Lock(0, 0, 0);
	if (target == nullptr)
	{
		Release();
		return false;
	}
	std::memcpy(target, vertices, length);
	m_Buffer->Unlock();
	return true;
}

void CChartVertexBuffer::Release()
{
	m_Buffer.Reset();
	m_Declaration.Reset();
}

void CChartVertexBuffer::Select(CRenderDevice& device, uint32_t stride) const
{
	device.SetVertexDeclaration(m_Declaration.Get());
	device.SetStreamSource(0, m_Buffer.Get(), 0, stride);
}

SMatrix CChartVertexBuffer::PixelToClip(int screenWidth, int screenHeight)
{
	SMatrix matrix;
	// Both screen sizes must be above zero. At 800 wide, pixel 400 maps to 400 * 2 / 800 - 1 = 0;
	// the negative y scale turns pixel row 0 into 1, the top.
	matrix.m[0][0] = 2.0f / static_cast<float>(screenWidth);
	matrix.m[1][1] = -2.0f / static_cast<float>(screenHeight);
	matrix.m[3][0] = -1.0f;
	matrix.m[3][1] = 1.0f;
	return matrix;
}
