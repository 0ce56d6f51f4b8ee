/*
 * Draws a pie as one triangle fan for each slice that has units, in the slice's plain colour.
 * BuildFans makes the vertices anew on every Render from the slices and the two radii, so a change
 * to either shows in the next frame. HitTest works apart from the fans, with the screen centre and
 * the world matrix.
 */
#include "graphics/PieChartObject.h"

#include <algorithm>
#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/PieChartType.h"
#include "graphics/RenderDevice.h"

namespace
{
	// A full turn in radians, shared out over 100 units.
	constexpr float PIE_TURN = 6.2831854820251465f;
	constexpr uint32_t PIE_VERTEX_FVF = FVF_XYZ | FVF_DIFFUSE;
}

CPieChartObject::CPieChartObject(uint32_t packedScreenSize, CGraphics& graphics, CPieChartType& type)
	: C2DGfxObject(packedScreenSize), m_Graphics(graphics), m_Type(type)
{
}

C2DGfxType* CPieChartObject::GetGfxType() const
{
	return &m_Type;
}

void CPieChartObject::SetSize(uint32_t packedSize)
{
	// The low half holds the horizontal radius and the high half the vertical one: 0x00140028
	// gives 40 and 20.
	m_RadiusX = static_cast<int16_t>(packedSize & 0xFFFF);
	m_RadiusY = static_cast<int16_t>(packedSize >> 16);
}

uint32_t CPieChartObject::GetSize() const
{
	// The casts to uint16_t stop a negative radius from spreading its sign bits into the other
	// half.
	return static_cast<uint16_t>(m_RadiusX) | static_cast<uint32_t>(static_cast<uint16_t>(m_RadiusY)) << 16;
}

std::vector<std::vector<CPieChartObject::SVertex>> CPieChartObject::BuildFans() const
{
	std::vector<std::vector<SVertex>> fans;
	const auto rx = static_cast<float>(m_RadiusX);
	const auto ry = static_cast<float>(m_RadiusY);
	SVertex start{rx, 0.0f, 1.0f, 0};
	// Counts on across the slices, so each begins where the last one ended. Two slices of 25 units
	// end at 90 and 180 degrees.
	int turned = 0;
	for (const SSlice& slice : m_Slices)
	{
		const int units = std::min(slice.units, MAX_SLICE_UNITS);
		// A slice without units adds no fan and leaves the start point alone.
		if (units < 1)
			continue;
		const uint32_t color = slice.color.ToARGB();
		std::vector<SVertex> fan = {{0.0f, 0.0f, 1.0f, color}, {start.x, start.y, 1.0f, color}};
		for (int unit = 0; unit < units; ++unit)
		{
			const float angle = static_cast<float>(++turned) * PIE_TURN / 100.0f;
			fan.push_back(SVertex{std::cos(angle) * rx, std::sin(angle) * ry, 1.0f, color});
		}
		// Reusing the last rim point lets neighbouring slices meet without a gap. It must be
		// copied before the fan is moved away.
		start = fan.back();
		fans.push_back(std::move(fan));
	}
	return fans;
}

void CPieChartObject::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	if (device == nullptr || m_Slices.empty())
		return;
	// Selecting the current colour, which at stage 0 is the vertex colour, keeps a bound texture
	// out of the slices.
	device->SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG2);
	device->SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device->SetFVF(PIE_VERTEX_FVF);
	// A fan has two vertices more than triangles: 25 units make 27 vertices and 25 triangles. The
	// smallest has three, so the subtraction cannot wrap.
	for (const std::vector<SVertex>& fan : BuildFans())
		device->DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, static_cast<uint32_t>(fan.size() - 2), fan.data(), sizeof(SVertex));
	// Sets stage 0 to texture times current colour, whatever it held before.
	device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
}

float CPieChartObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	// The world position counts from the screen's centre with y up, the pointer from the top left
	// with y down. At 1024 by 768 a position of (100, 50) lies at pixel (612, 334).
	const int centreX = m_Graphics.GetScreenWidth() / 2 + static_cast<int>(m_World.m[3][0]);
	const int centreY = m_Graphics.GetScreenHeight() / 2 - static_cast<int>(m_World.m[3][1]);
	const double dx = static_cast<uint16_t>(static_cast<int>(x)) - centreX;
	const double dy = static_cast<uint16_t>(static_cast<int>(y)) - centreY;
	// The test is a circle of the horizontal radius, its rim excluded. A miss gives 0, not -1.
	return std::sqrt(dx * dx + dy * dy) < m_RadiusX ? 1.0f : 0.0f;
}
