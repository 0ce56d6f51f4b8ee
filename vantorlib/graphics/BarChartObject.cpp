/*
 * Holds one chart's size and entries and hands the drawing to its type, which reads them back from
 * the object.
 */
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
	return IsOnBoxWithEdges(x, y, m_Size) ? 1.0f : 0.0f;
}

// True on the first call only, so a chart drawn repeatedly reports its surplus entries once.
bool CBarChartObject::TakeOverflowReport()
{
	const bool first = !m_OverflowReported;
	m_OverflowReported = true;
	return first;
}
