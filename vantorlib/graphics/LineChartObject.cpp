/*
 * Keeps a chart's size, points and series and leaves the drawing to its type, to which it holds
 * only a reference.
 */
#include "graphics/LineChartObject.h"

#include <cmath>

#include "graphics/LineChartType.h"

CLineChartObject::CLineChartObject(uint32_t packedScreenSize, CGraphics& graphics, CLineChartType& type)
	: C2DGfxObject(packedScreenSize), m_Graphics(graphics), m_Type(type)
{
}

void CLineChartObject::Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)
{
	m_Type.DrawChart(m_Graphics, *this);
}

float CLineChartObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	return !m_Type.IsAlwaysTransparent() && IsOnBoxWithEdges(x, y, m_Size) ? 1.0f : 0.0f;
}

// The shares are fixed here, so SetMaximum must come first; a later maximum does not rescale
// existing points.
void CLineChartObject::SetPoints(const std::vector<SInputPoint>& points)
{
	m_Points.assign(points.size(), SVector4{});
	const auto maximum = static_cast<int64_t>(std::floor((static_cast<double>(m_Maximum) + 0.0005) * 1000.0));
	for (size_t i = 0; i < points.size(); ++i)
	{
		// With a maximum of 100, a value of 50 has the raw 50000, and 50000 * 1000 / 100000 gives
		// 500, a height of 0.5. The 64-bit product cannot overflow.
		const int64_t share = maximum == 0 ? -1 : static_cast<int64_t>(points[i].value.GetRaw()) * 1000 / maximum;
		const CColor& color = points[i].color;
		m_Points[i] = SVector4{color.GetRed(), color.GetGreen(), color.GetBlue(), static_cast<float>(share) / 1000.0f};
	}
}
