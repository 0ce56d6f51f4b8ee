/*
 * Reads a line chart's settings from script, creates chart objects and draws their points as line
 * segments. The segment vertices hold only point indexes and corner signs, so one buffer serves
 * every chart, while the colours and heights go to the effect as an array before each draw. Load
 * takes a share in that buffer and Unload gives it back; the last holder releases it. DrawChart
 * needs the effect, the device and the buffer, and draws nothing when one is missing.
 */
#include "graphics/LineChartType.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/ChartVertexBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/LineChartObject.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	constexpr const char* LINE_CHART_EFFECT_KEY = "linechart";

	// The forty segments, shared by every loaded line chart type, and how many types hold them.
	struct SSharedLineSegments
	{
		CChartVertexBuffer buffer;
		int holders = 0;
	};

	SSharedLineSegments& SharedLineSegments()
	{
		static SSharedLineSegments segments;
		return segments;
	}
}

CLineChartType::CLineChartType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CLineChartType::~CLineChartType()
{
	// Gives back the share in the segments if the type was never unloaded, so that the holder
	// count can still reach 0.
	if (m_HoldsSegments)
		Unload(&m_Graphics);
}

CGfxType* CLineChartType::Make(CGraphics& graphics)
{
	return new CLineChartType(graphics);
}

// Each segment becomes two triangles of six vertices. The first value is the index of the vertex's
// own point, and adding the second gives the segment's other end: for segment 3 these are 3 + 1
// and 4 - 1. The third value has either sign at both ends.
std::vector<CLineChartType::SSegmentVertex> CLineChartType::SegmentVertices()
{
	std::vector<SSegmentVertex> vertices;
	for (int16_t i = 0; i + 1 < MAX_RUN_POINTS; ++i)
	{
		const auto next = static_cast<int16_t>(i + 1);
		vertices.insert(vertices.end(), {{i, 1, 1, 1}, {next, -1, 1, 0}, {i, 1, -1, 0}, {next, -1, 1, 0}, {next, -1, -1, 1}, {i, 1, 1, 1}});
	}
	return vertices;
}

bool CLineChartType::HasSharedSegments()
{
	return SharedLineSegments().buffer.Exists();
}

void CLineChartType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		// Script paths may use backslashes; the effect is asked for with forward slashes.
		std::replace(m_EffectFile.begin(), m_EffectFile.end(), '\\', '/');
		break;
	case KEYWORD_ALLWAYSTRANSPARENT:
		reader.ReadBool(m_AlwaysTransparent);
		break;
	case KEYWORD_LINEWIDTH:
	{
		CFixedPoint width;
		// The raw value counts thousandths, and half the width is kept: a width of 3 is read as
		// 3000 and stored as 1.5. A failed read keeps the former width.
		if (reader.ReadFixedPoint(width))
			m_HalfLineWidth = static_cast<float>(width.GetRaw()) / 1000.0f * 0.5f;
		break;
	}
	case KEYWORD_OUTLINE:
		reader.ReadBool(m_Outline);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CLineChartType::Load(CGraphics* graphics)
{
	try
	{
		graphics->GetEffectManager().LoadEffect(m_EffectFile, LINE_CHART_EFFECT_KEY, graphics->GetDevice());
	}
	catch (const CFileException&)
	{
		// A missing effect does not stop the load: the share in the segments is still taken, and
		// DrawChart copes without the effect.
		CLog("linechart", __LINE__, LOG_VANTOR_ERROR) << "Effect " << m_EffectFile << " of " << m_Name << " not found" << std::endl;
	}
	// A type counts as one holder however often it is loaded, which keeps the count in step with
	// the single decrement in Unload.
	if (m_HoldsSegments)
		return;
	m_HoldsSegments = true;
	++SharedLineSegments().holders;
	// The share is counted even without a device, but the buffer is created only with one, and
	// only if no other type has already done so.
	if (!HasSharedSegments() && graphics->GetDevice() != nullptr)
	{
		const SVertexElement element = {0, 0, DECLTYPE_SHORT4, DECLUSAGE_POSITION, 0};
		const std::vector<SSegmentVertex> vertices = SegmentVertices();
		SharedLineSegments().buffer.Create(
			*graphics->GetDevice(), &element, 1, vertices.data(), static_cast<uint32_t>(vertices.size() * sizeof(SSegmentVertex)));
	}
}

void CLineChartType::Unload(CGraphics*)
{
	// Makes a second Unload harmless, such as the destructor's after an explicit one.
	if (!m_HoldsSegments)
		return;
	m_HoldsSegments = false;
	if (--SharedLineSegments().holders == 0)
		SharedLineSegments().buffer.Release();
}

void CLineChartType::GetTextureSize(int& width, int& height) const
{
	width = m_Width;
	height = m_Height;
}

CRenderObject* CLineChartType::CreateInstance(uint32_t packedScreenSize)
{
	auto* chart = new CLineChartObject(packedScreenSize, m_Graphics, *this);
	// Width goes in the low 16 bits and height in the high 16: 200 by 100 gives 100 * 65536 + 200
	// = 6553800. The casts to 16 bits keep a negative width from spilling into the height.
	chart->SetSize(static_cast<uint16_t>(m_Width) | static_cast<uint32_t>(static_cast<uint16_t>(m_Height)) << 16);
	return chart;
}

void CLineChartType::DrawChart(CGraphics& graphics, CLineChartObject& chart)
{
	CShaderEffect* effect = graphics.GetEffectManager().GetEffectByKey(LINE_CHART_EFFECT_KEY);
	// Reported once per type, since this would otherwise fill the log at each draw.
	if (effect == nullptr && !m_MissingEffectReported)
	{
		m_MissingEffectReported = true;
		CLog("linechart", __LINE__, LOG_VANTOR_ERROR) << "Line chart " << m_Name << " draws nothing: effect " << m_EffectFile << " is not loaded"
													  << std::endl;
	}
	if (effect == nullptr || graphics.GetDevice() == nullptr || !HasSharedSegments())
		return;
	// A chart without series draws its own points as a single line.
	if (chart.GetSeries().empty())
		DrawSeries(graphics, *effect, chart, chart.GetPoints());
	for (const std::vector<SVector4>& series : chart.GetSeries())
		DrawSeries(graphics, *effect, chart, series);
}

void CLineChartType::DrawSeries(CGraphics& graphics, CShaderEffect& effect, CLineChartObject& chart, const std::vector<SVector4>& points)
{
	const size_t count = points.size();
	// A line needs two points; this also keeps the division by the count below away from 0.
	if (count < 2)
		return;
	CRenderDevice& device = *graphics.GetDevice();
	float x = 0.0f;
	float y = 0.0f;
	chart.GetScreenPosition(x, y);
	const auto width = static_cast<float>(static_cast<uint16_t>(chart.GetSize() & 0xFFFF));
	const auto height = static_cast<float>(static_cast<uint16_t>(chart.GetSize() >> 16));
	// The width is divided by the number of points, not of gaps: 4 points over 200 pixels are 50
	// apart, so the last one stands a step before the right edge.
	const float step = width / static_cast<float>(count);
	effect.SetMatrix(effect.GetParameterByName(0, "InverseView"), CChartVertexBuffer::PixelToClip(graphics.GetScreenWidth(), graphics.GetScreenHeight()));
	// An effect without this parameter is drawn all the same.
	if (const EffectHandle outline = effect.GetParameterByName(0, "bIsOutline"); outline != 0)
		effect.SetBool(outline, m_Outline);
	effect.SetVector(effect.GetParameterByName(0, "vHalfLineWidthScale"), SVector4{m_HalfLineWidth, step, width, height});
	// Each run starts at the last point of the run before, so the line has no gap. With runs of 41
	// points, 100 points start runs at 0, 40 and 80, of 41, 41 and 20 points.
	for (size_t start = 0; start + 1 < count; start += MAX_RUN_POINTS - 1)
	{
		const auto run = static_cast<uint32_t>(std::min<size_t>(MAX_RUN_POINTS, count - start));
		effect.SetVectorArray(effect.GetParameterByName(0, "vColorHeight"), points.data() + start, run);
		// Indexes in the buffer start at 0 in every run, so the chart's left edge is moved by the
		// points already passed: from point 40 with a step of 5, by 200 pixels.
		effect.SetVector(effect.GetParameterByName(0, "vScreenPosWidthHeight"),
			SVector4{x + step * static_cast<float>(start), y, width, height});
		uint32_t passes = 0;
		effect.Begin(&passes);
		effect.BeginPass(0);
		SharedLineSegments().buffer.Select(device, sizeof(SSegmentVertex));
		// A run has one segment fewer than points and two triangles for each: 20 points give 38. A
		// short run uses only the front of the buffer.
		device.DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, 2 * run - 2);
		effect.EndPass();
		effect.End();
	}
}
