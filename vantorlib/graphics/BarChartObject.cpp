#include "graphics/BarChartObject.h"

#include "graphics/BarChartType.h"

CBarChartObject::CBarChartObject(CBarChartType& type, uint32_t packedScreenSize, uint32_t packedSize)
	: C2DGfxObject(packedScreenSize), m_Type(type), m_Size(packedSize)
{
}

C2DGfxType* CBarChartObject::GetGfxType() const
{
	return &m_Type;
}

void CBarChartObject::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	PrepareRender();
	m_Type.DrawChart(device, *this);
}

float CBarChartObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	float cornerX = 0.0f;
	float cornerY = 0.0f;
	GetScreenPosition(cornerX, cornerY);
	const int cx = static_cast<int16_t>(static_cast<int>(cornerX));
	const int cy = static_cast<int16_t>(static_cast<int>(cornerY));
	const int px = static_cast<uint16_t>(static_cast<int>(x));
	const int py = static_cast<uint16_t>(static_cast<int>(y));
	const int width = static_cast<int16_t>(m_Size & 0xFFFF);
	const int height = static_cast<int16_t>(m_Size >> 16);
	return cx <= px && px <= cx + width && cy <= py && py <= cy + height ? 1.0f : 0.0f;
}

bool CBarChartObject::TakeOverflowReport()
{
	const bool first = !m_OverflowReported;
	m_OverflowReported = true;
	return first;
}
