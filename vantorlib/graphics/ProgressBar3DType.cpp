/*
 * Reads a 3D bar's look from the script, turns its sizes into two rectangles and draws them
 * through an effect. ReadMember has to run before Load, because Load builds the rectangles from
 * the sizes read so far. DrawBar serves all entities of the type: each passes its own matrix and
 * value, while colours, rectangles and effect are shared.
 */
#include "graphics/ProgressBar3DType.h"

#include <cstdio>

#include "graphics/Graphics.h"
#include "graphics/MapTypeSupport.h"
#include "graphics/ProgressBar3DEntity.h"
#include "graphics/RenderDevice.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// Sizes in the file are in fiftieths of a world unit.
	constexpr float BAR3D_UNITS = 50.0f;

	// The corners of a rectangle in strip order: (left, low), (left, high), (right, low), (right, high); the
	// rectangle stands in x-y at the depth, or lies in x-z at the height.
	CProgressBar3DType::Quad Bar3DRectangle(float halfWidth, float halfHeight, float level, bool vertical)
	{
		// For a lying bar the second coordinate goes to z, and the level becomes the height y.
		const auto corner = [&](float x, float y, float u, float v) {
			return vertical ? CProgressBar3DType::SBarVertex{x, y, level, u, v} : CProgressBar3DType::SBarVertex{x, level, y, u, v};
		};
		// In this order corners 1 to 3 and 2 to 4 form the two triangles of the strip. The
		// texture's u runs from 0 at the left to 1 at the right, v from 0 at the low edge to 1 at
		// the high one.
		return {corner(-halfWidth, -halfHeight, 0.0f, 0.0f), corner(-halfWidth, halfHeight, 0.0f, 1.0f), corner(halfWidth, -halfHeight, 1.0f, 0.0f),
			corner(halfWidth, halfHeight, 1.0f, 1.0f)};
	}

	void SetBar3DColor(CShaderEffect& effect, const char* name, const CColor& color)
	{
		// A colour the effect does not declare is skipped.
		if (const EffectHandle handle = effect.GetParameterByName(0, name))
		{
			const std::array<float, 4> rgba = color.GetRGBA();
			effect.SetFloatArray(handle, rgba.data(), 4);
		}
	}
}

CGfxType* CProgressBar3DType::Make(CGraphics& graphics)
{
	return new CProgressBar3DType(graphics);
}

CProgressBar3DType::CProgressBar3DType(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

void CProgressBar3DType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SIZE:
		reader.ReadPointF(m_Width, m_Height);
		break;
	case KEYWORD_COLOR:
		reader.ReadObject(m_Color);
		break;
	case KEYWORD_COLORTWO:
		reader.ReadObject(m_ColorTwo);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_BORDERSIZE:
		ReadBorderSize(reader);
		break;
	case KEYWORD_VERTICAL:
		reader.ReadBool(m_Vertical);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CProgressBar3DType::ReadBorderSize(CScriptReader& reader)
{
	// The copy gives sscanf the terminating null it needs.
	const std::string text(reader.GetValueText());
	float size = 0.0f;
	// A leading number is enough; text without one is reported and the former border size stays.
	if (std::sscanf(text.c_str(), "%f", &size) == 1)
		m_BorderSize = size;
	else
		reader.ReportMalformed();
}

void CProgressBar3DType::Load(CGraphics* graphics)
{
	// Without an effect file the type uses effect index 0.
	m_EffectIndex = m_EffectFile.empty() ? 0 : LoadMapEffect(*graphics, m_EffectFile, m_EffectFile, m_Name);
	BuildQuads();
}

void CProgressBar3DType::BuildQuads()
{
	// Halved because the corners lie on both sides of the centre: a width of 100 is 2 world units,
	// so x runs from -1 to 1.
	const float w = m_Width / BAR3D_UNITS / 2.0f;
	const float h = m_Height / BAR3D_UNITS / 2.0f;
	const float b = m_BorderSize / BAR3D_UNITS;
	// The two rectangles lie at slightly different levels, or they would share a plane and flicker
	// through each other. A standing bar is at z 0 with its frame at 0.01; a lying bar is at
	// height 0.03 with its frame at 0.
	m_Bar = Bar3DRectangle(w, h, m_Vertical ? 0.0f : 0.03f, m_Vertical);
	// The border is added whole on each side: the default of 3 widens the frame by 0.06 to the
	// left and 0.06 to the right.
	m_Frame = Bar3DRectangle(w + b, h + b, m_Vertical ? 0.01f : 0.0f, m_Vertical);
}

CRenderObject* CProgressBar3DType::CreateInstance()
{
	return new CProgressBar3DEntity(this);
}

void CProgressBar3DType::DrawBar(const SMatrix& world, float value)
{
	CShaderEffect* effect = m_Graphics.GetEffectManager().GetEffect(m_EffectIndex);
	CRenderDevice* device = m_Graphics.GetDevice();
	if (effect == nullptr || device == nullptr)
		return;
	const SMatrix transform =
		MatrixMultiply(MatrixMultiply(world, device->GetTransform(TRANSFORM_VIEW)), device->GetTransform(TRANSFORM_PROJECTION));
	if (const EffectHandle handle = effect->GetParameterByName(0, "WorldViewProjectionMatrix"))
		effect->SetMatrix(handle, transform);
	// The effect takes the fill as a fraction: a value of 75 becomes 0.75.
	if (const EffectHandle handle = effect->GetParameterByName(0, "CurrentState"))
		effect->SetFloat(handle, value / 100.0f);
	effect->SetTechnique("tec0");
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
	device->SetFVF(FVF_XYZ | FVF_TEX1);
	const CColor black(0.0f, 0.0f, 0.0f, 1.0f);
	// The frame goes first so that the bar is drawn over it. It gets black for both colours, as
	// the fill value set above applies to this rectangle too.
	DrawQuad(*effect, m_Frame, black, black);
	DrawQuad(*effect, m_Bar, m_Color, m_ColorTwo);
	effect->EndPass();
	effect->End();
}

void CProgressBar3DType::DrawQuad(CShaderEffect& effect, const Quad& quad, const CColor& first, const CColor& second)
{
	SetBar3DColor(effect, "vFirstColor", first);
	SetBar3DColor(effect, "vSecondColor", second);
	// The colours change inside a running pass, so they must be committed; otherwise the draw
	// would still use the earlier ones.
	effect.CommitChanges();
	// The corners are read straight from memory, so no vertex buffer is needed; 4 corners make 2
	// triangles.
	m_Graphics.GetDevice()->DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad.data(), sizeof(SBarVertex));
}
