/*
 * Draws a textured rectangle as a four-corner triangle strip through a shader effect. LoadEffect
 * keeps only an index into the effect manager, and GetEffect turns it into a pointer at each call,
 * which the caller hands to Draw. Build has to run before Draw, since the corners start as zeros
 * and span no area.
 */
#include "graphics/EffectQuad.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

void CEffectQuad::LoadEffect(CGraphics& graphics, const std::string& file, const std::string& typeName)
{
	m_EffectFile = file;
	m_EffectIndex = graphics.GetEffectManager().LoadEffectOf(file, file, graphics.GetDevice(), typeName);
}

void CEffectQuad::Build(int width, int height, float uExtent, float vExtent, bool horizontal)
{
	const auto w = static_cast<float>(width);
	const auto h = static_cast<float>(height);
	m_Vertices[0] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
	// The second and third corners decide the texture's direction: with a height of 20 and
	// horizontal false, corner (0, 20) gets (uExtent, 0), so u grows downwards along y.
	m_Vertices[1] = horizontal ? SVertex{0.0f, h, 0.0f, 0.0f, vExtent} : SVertex{0.0f, h, 0.0f, uExtent, 0.0f};
	m_Vertices[2] = horizontal ? SVertex{w, 0.0f, 0.0f, uExtent, 0.0f} : SVertex{w, 0.0f, 0.0f, 0.0f, vExtent};
	m_Vertices[3] = {w, h, 0.0f, uExtent, vExtent};
}

CShaderEffect* CEffectQuad::GetEffect(CGraphics& graphics, const std::string& typeName)
{
	CShaderEffect* effect = graphics.GetEffectManager().GetEffect(m_EffectIndex);
	// The flag keeps a missing effect from writing an error at every call; nothing here sets it
	// back.
	if (effect == nullptr && !m_MissingReported)
	{
		m_MissingReported = true;
		CLog(m_LogName, __LINE__, LOG_VANTOR_ERROR) << m_Kind << " " << typeName << " draws nothing: effect " << m_EffectFile << " is not loaded"
													<< std::endl;
	}
	return effect;
}

void CEffectQuad::Draw(CGraphics& graphics, CShaderEffect& effect, const SMatrix& world) const
{
	CRenderDevice* device = graphics.GetDevice();
	if (device == nullptr)
		return;
	// The projection is as wide and high as the screen, so one unit of the quad covers one pixel.
	const SMatrix projection =
		MatrixOrthoRH(static_cast<float>(graphics.GetScreenWidth()), static_cast<float>(graphics.GetScreenHeight()), 0.0f, 1.0f);
	effect.SetMatrix(effect.GetParameterByName(0, "WorldViewProjectionMatrix"), MatrixMultiply(world, projection));
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	effect.CommitChanges();
	device->SetFVF(FVF_XYZ | FVF_TEX1);
	// Two triangles share the edge between corners 1 and 2, which is why Build's corner order
	// matters.
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, m_Vertices, sizeof(SVertex));
	effect.CommitChanges();
	effect.EndPass();
	effect.End();
}
