/*
 * Gathers screen points and, at each render, rebuilds the whole strip as triangles that go to the
 * device straight from memory. AddPoint fills a fixed array up to its limit; Render joins
 * neighbouring points with quads, giving a lone point a square of the line's width.
 */
#include "graphics/LineStripObject.h"

#include <cmath>
#include <vector>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/RenderDevice.h"

namespace
{
	constexpr uint32_t LINE_VERTEX_FVF = FVF_XYZRHW | FVF_DIFFUSE;

	// The fields must stay in the order LINE_VERTEX_FVF declares: transformed position with rhw,
	// then colour.
	struct SLineVertex
	{
		float x, y, z, rhw;
		uint32_t diffuse;
	};
}

CLineStripObject::CLineStripObject(uint32_t packedScreenSize) : C2DGfxObject(packedScreenSize)
{
}

void CLineStripObject::AddPoint(int x, int y)
{
	if (m_Count < MAX_POINTS)
	{
		m_Points[static_cast<size_t>(m_Count++)] = SPoint{static_cast<float>(x), static_cast<float>(y)};
		return;
	}
	// ClearPoints leaves this flag set, so an object logs the overflow once in its lifetime.
	if (!m_OverflowLogged)
		CLog("linestrip", __LINE__, LOG_VANTOR_ERROR) << "A line strip takes " << MAX_POINTS << " points; further ones are dropped" << std::endl;
	m_OverflowLogged = true;
}

void CLineStripObject::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	PrepareRender();
	if (m_Count == 0 || device == nullptr)
		return;
	const uint32_t color = GetColor().ToARGB();
	const float half = m_Width / 2.0f;
	std::vector<SLineVertex> vertices;
	vertices.reserve(static_cast<size_t>(m_Count) * 6);
	// Each segment is a quad of the width around it, reaching half the width past both its points.
	for (int i = 0; i < m_Count; ++i)
	{
		const SPoint& from = m_Points[static_cast<size_t>(i)];
		// The last point pairs with itself; its zero length skips it below, unless it is the only
		// point. Repeated neighbours are skipped too, which avoids a division by zero.
		const SPoint& to = m_Points[static_cast<size_t>(i + 1 < m_Count ? i + 1 : i)];
		float dx = to.x - from.x;
		float dy = to.y - from.y;
		const float length = std::sqrt(dx * dx + dy * dy);
		if (length > 0.0f)
		{
			dx = dx / length * half;
			dy = dy / length * half;
		}
		else if (m_Count == 1)
			dx = half;
		else
			continue;
		const auto corner = [color](float x, float y) { return SLineVertex{x, y, 0.0f, 1.0f, color}; };
		// With width 4, (10,20) to (30,20) gives dx 2, dy 0 and corners (8,18), (32,18), (32,22),
		// (8,22).
		const SLineVertex a = corner(from.x - dx + dy, from.y - dy - dx);
		const SLineVertex b = corner(to.x + dx + dy, to.y + dy - dx);
		const SLineVertex c = corner(to.x + dx - dy, to.y + dy + dx);
		const SLineVertex d = corner(from.x - dx - dy, from.y - dy + dx);
		vertices.insert(vertices.end(), {a, b, c, a, c, d});
	}
	// Several points that all coincide produce no quad.
	if (vertices.empty())
		return;
	device->SetTexture(0, nullptr);
	device->SetRenderState(RS_ALPHABLENDENABLE, 1);
	device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
	device->SetFVF(LINE_VERTEX_FVF);
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(vertices.size() / 3), vertices.data(), sizeof(SLineVertex));
	device->SetRenderState(RS_ALPHABLENDENABLE, 0);
}
