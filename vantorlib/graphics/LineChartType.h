// The gfx type "LineChartType": line charts drawn by the effect "linechart" from one buffer of forty pre-built segments
// shared by every line chart type; the effect places each segment's corners from the points of the series.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/2DGfxType.h"

class CLineChartObject;
class CShaderEffect;

class CLineChartType : public C2DGfxType
{
public:
	// The most points one draw takes: the segments of the shared buffer plus one.
	static constexpr int MAX_RUN_POINTS = 41;

	explicit CLineChartType(CGraphics& graphics);
	~CLineChartType() override;
	CLineChartType(const CLineChartType&) = delete;
	CLineChartType& operator=(const CLineChartType&) = delete;
	// The type factory's maker of "LineChartType".
	static CGfxType* Make(CGraphics& graphics);

	// "size", "effectFile", "allwaystransparent", "linewidth" and "outline", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Finds the effect; the first loaded line chart type makes the shared segments.
	void Load(CGraphics* graphics) override;
	// The last loaded line chart type to unload releases the shared segments.
	void Unload(CGraphics* graphics) override;

	// Line chart objects test their own boxes.
	bool IsInside(int16_t, int16_t, int16_t, int16_t, float) const override { return false; }
	void GetTextureSize(int& width, int& height) const override;
	bool IsTransparentAt(int16_t, int16_t, int) const override { return false; }
	// A new CLineChartObject of the type's size.
	CRenderObject* CreateInstance(uint32_t packedScreenSize) override;

	// Draws every series of the chart, or its points when it has no series; without the effect nothing, logged once.
	void DrawChart(CGraphics& graphics, CLineChartObject& chart);

	// The vertices of the shared segments: point index, direction to the other end, side of the line, spare.
	struct SSegmentVertex
	{
		int16_t point, toward, side, spare;
	};
	static std::vector<SSegmentVertex> SegmentVertices();
	static bool HasSharedSegments();

	float GetHalfLineWidth() const { return m_HalfLineWidth; }
	bool IsAlwaysTransparent() const { return m_AlwaysTransparent; }
	bool IsOutline() const { return m_Outline; }

private:
	// Draws one series in runs of at most MAX_RUN_POINTS points that share their end points.
	void DrawSeries(CGraphics& graphics, CShaderEffect& effect, CLineChartObject& chart, const std::vector<SVector4>& points);

	CGraphics& m_Graphics;
	int m_Width = 0;
	int m_Height = 0;
	std::string m_EffectFile = "gfx/FX/linechart.fx";
	float m_HalfLineWidth = 0.5f;
	bool m_AlwaysTransparent = true;
	bool m_Outline = false;
	// Whether this type counts among the holders of the shared segments.
	bool m_HoldsSegments = false;
	bool m_MissingEffectReported = false;
};
