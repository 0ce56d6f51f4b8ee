/*
 * Draws a chart in one call from a fixed buffer of unit-box bars, while colours and heights reach
 * the effect as an array at draw time. Load finds the effect and fills the buffer if it is absent;
 * DrawChart then reads entries, position and size from the chart object. While the effect or the
 * buffer is missing, nothing is drawn.
 */
#include "graphics/BarChartType.h"

#include <algorithm>

#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/BarChartObject.h"
#include "graphics/ChartVertexBuffer.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	constexpr const char* BAR_CHART_EFFECT_KEY = "barchart";

	// The buffer of twenty bars, shared by every bar chart type.
	CChartVertexBuffer& SharedBars()
	{
		static CChartVertexBuffer bars;
		return bars;
	}
}

CBarChartType::CBarChartType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CBarChartType::~CBarChartType()
{
	SharedBars().Release();
}

CGfxType* CBarChartType::Make(CGraphics& graphics)
{
	return new CBarChartType(graphics);
}

std::vector<CBarChartType::SBarVertex> CBarChartType::BarVertices()
{
	std::vector<SBarVertex> vertices;
	for (int16_t bar = 0; bar < MAX_BARS; ++bar)
	{
		const float x0 = static_cast<float>(bar) * 0.05f;
		const float x1 = static_cast<float>(bar + 1) * 0.05f;
		// Two triangles that share the diagonal from (x0, 0) to (x1, 1), at full height. Bar 3
		// spans x from 0.15 to 0.2.
		for (const auto& [x, y] : {std::pair{x0, 0.0f}, {x0, 1.0f}, {x1, 1.0f}, {x1, 1.0f}, {x1, 0.0f}, {x0, 0.0f}})
			vertices.push_back(SBarVertex{x, y, bar, 0});
	}
	return vertices;
}

bool CBarChartType::HasSharedBuffer()
{
	return SharedBars().Exists();
}

void CBarChartType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		std::replace(m_EffectFile.begin(), m_EffectFile.end(), '\\', '/');
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CBarChartType::Load(CGraphics* graphics)
{
	m_EffectIndex = graphics->GetEffectManager().LoadEffectOf(m_EffectFile, BAR_CHART_EFFECT_KEY, graphics->GetDevice(), m_Name);
	// Without a device the buffer stays absent, and a later load can still make it.
	if (!HasSharedBuffer() && graphics->GetDevice() != nullptr)
	{
		// The offsets must match SBarVertex: two floats fill bytes 0 to 7, so the shorts start at
		// 8.
		const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0}, {0, 8, DECLTYPE_SHORT2, DECLUSAGE_TEXCOORD, 0}};
		const std::vector<SBarVertex> vertices = BarVertices();
		SharedBars().Create(*graphics->GetDevice(), elements, 2, vertices.data(), static_cast<uint32_t>(vertices.size() * sizeof(SBarVertex)));
	}
}

void CBarChartType::Unload(CGraphics*)
{
	SharedBars().Release();
}

void CBarChartType::GetTextureSize(int& width, int& height) const
{
	width = m_Width;
	height = m_Height;
}

CRenderObject* CBarChartType::CreateInstance(uint32_t packedScreenSize)
{
	// Width goes in the low half and height in the high half: 200 by 100 gives 6553800. The cast
	// to 16 bits keeps a negative width from spreading its sign into the height.
	const uint32_t size = static_cast<uint16_t>(m_Width) | static_cast<uint32_t>(static_cast<uint16_t>(m_Height)) << 16;
	return new CBarChartObject(*this, packedScreenSize, size);
}

void CBarChartType::DrawChart(CRenderDevice* device, CBarChartObject& chart)
{
	const std::vector<SVector4>& entries = chart.GetEntries();
	CShaderEffect* effect = m_Graphics.GetEffectManager().GetEffectByKey(BAR_CHART_EFFECT_KEY);
	// Leaving on empty entries also keeps the division by the bar count below from dividing by
	// zero.
	if (device == nullptr || effect == nullptr || !HasSharedBuffer() || entries.empty())
		return;
	// The size test comes first because asking for the report uses it up.
	if (entries.size() > MAX_BARS && chart.TakeOverflowReport())
		CLog("barchart", __LINE__, LOG_VANTOR_ERROR) << "A bar chart of " << m_Name << " has " << entries.size() << " entries; it draws the first "
													 << MAX_BARS << std::endl;
	const auto bars = static_cast<uint32_t>(std::min<size_t>(entries.size(), MAX_BARS));
	float x = 0.0f;
	float y = 0.0f;
	chart.GetScreenPosition(x, y);
	const uint32_t size = chart.GetSize();
	const auto boxWidth = static_cast<float>(static_cast<int16_t>(size & 0xFFFF));
	const auto boxHeight = static_cast<float>(static_cast<int16_t>(size >> 16));
	effect->SetMatrix(effect->GetParameterByName(0, "InverseView"), CChartVertexBuffer::PixelToClip(m_Graphics.GetScreenWidth(), m_Graphics.GetScreenHeight()));
	effect->SetVectorArray(effect->GetParameterByName(0, "vColorBarheight"), entries.data(), bars);
	// The first n bars cover only n/20 of the unit box, so the width is stretched by 20/n. Five
	// entries in a box 200 wide pass 800, a quarter of which is 200 again.
	effect->SetVector(effect->GetParameterByName(0, "vScreenPosWidthHeight"),
		SVector4{x, y, boxWidth * static_cast<float>(MAX_BARS) / static_cast<float>(bars), boxHeight});
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
	SharedBars().Select(*device, sizeof(SBarVertex));
	// The count is in triangles, two a bar, so five entries draw ten and leave the rest of the
	// buffer unused.
	device->DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, 2 * bars);
	effect->EndPass();
	effect->End();
}
