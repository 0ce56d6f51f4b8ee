// A line chart on the interface layer: points of a colour and a height each (a share of the chart's maximum), drawn by
// its line chart type as one polyline per series.
#pragma once

#include <cstdint>
#include <vector>

#include "core/FixedPoint.h"
#include "core/Matrix.h"
#include "graphics/2DGfxObject.h"
#include "graphics/Color.h"

class CLineChartType;

class CLineChartObject : public C2DGfxObject
{
public:
	// A value of the chart and the colour of its point.
	struct SInputPoint
	{
		CFixedPoint value;
		CColor color;
	};

	CLineChartObject(uint32_t packedScreenSize, CGraphics& graphics, CLineChartType& type);

	// Draws the series, or the points when there is no series.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// On the chart's box, its right and bottom edges included; never with the type's always-transparent setting.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	uint32_t GetSize() const override { return m_Size; }
	void SetSize(uint32_t packedSize) override { m_Size = packedSize; }
	// The chart keeps its type to itself.
	C2DGfxType* GetGfxType() const override { return nullptr; }

	// The value that reaches the top of the box.
	void SetMaximum(float maximum) { m_Maximum = maximum; }
	// One point per value: its colour and the value's share of the maximum in thousandths (-0.001 with a maximum of 0).
	void SetPoints(const std::vector<SInputPoint>& points);
	// Points of red, green, blue and height, as SetPoints makes them.
	const std::vector<SVector4>& GetPoints() const { return m_Points; }
	void SetSeries(std::vector<std::vector<SVector4>> series) { m_Series = std::move(series); }
	const std::vector<std::vector<SVector4>>& GetSeries() const { return m_Series; }
	CLineChartType& GetChartType() const { return m_Type; }

private:
	uint32_t m_Size = 0;
	std::vector<SVector4> m_Points;
	std::vector<std::vector<SVector4>> m_Series;
	CGraphics& m_Graphics;
	CLineChartType& m_Type;
	float m_Maximum = 100.0f;
};
