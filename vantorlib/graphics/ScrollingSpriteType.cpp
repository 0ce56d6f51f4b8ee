#include "graphics/ScrollingSpriteType.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ScrollingSpriteObject.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TurnedObject.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CScrollingSpriteType::CScrollingSpriteType(CGraphics& graphics) : m_Graphics(graphics)
{
}

CScrollingSpriteType::~CScrollingSpriteType()
{
	Unload(&m_Graphics);
}

CGfxType* CScrollingSpriteType::Make(CGraphics& graphics)
{
	return new CScrollingSpriteType(graphics);
}

void CScrollingSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		std::replace(m_EffectFile.begin(), m_EffectFile.end(), '\\', '/');
		break;
	case KEYWORD_TEXTUREFILE1:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Width, m_Height);
		break;
	case KEYWORD_STEP:
		reader.ReadInt(m_Steps);
		m_Steps = std::max(m_Steps, 1);
		break;
	case KEYWORD_HORIZONTAL:
		reader.ReadBool(m_Horizontal);
		break;
	case KEYWORD_ALLWAYSTRANSPARENT:
		reader.ReadBool(m_AlwaysTransparent);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CScrollingSpriteType::Load(CGraphics* graphics)
{
	try
	{
		m_EffectIndex = graphics->GetEffectManager().LoadEffect(m_EffectFile, m_EffectFile, graphics->GetDevice());
	}
	catch (const CFileException&)
	{
		CLog("scrollingsprite", __LINE__, LOG_VANTOR_ERROR) << "Effect " << m_EffectFile << " of " << m_Name << " not found" << std::endl;
	}
	m_StateScale = m_VExtent = 1.0f;
	if (!m_TextureFile.empty() && m_TextureSlot < 0)
		m_TextureSlot = graphics->GetTextureManager().LoadTexture(m_TextureFile, true, false);
	BuildQuad();
}

void CScrollingSpriteType::BuildQuad()
{
	const auto w = static_cast<float>(m_Width);
	const auto h = static_cast<float>(m_Height);
	m_Quad[0] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
	m_Quad[1] = m_Horizontal ? SVertex{0.0f, h, 0.0f, 0.0f, m_VExtent} : SVertex{0.0f, h, 0.0f, m_StateScale, 0.0f};
	m_Quad[2] = m_Horizontal ? SVertex{w, 0.0f, 0.0f, m_StateScale, 0.0f} : SVertex{w, 0.0f, 0.0f, 0.0f, m_VExtent};
	m_Quad[3] = {w, h, 0.0f, m_StateScale, m_VExtent};
}

void CScrollingSpriteType::Unload(CGraphics* graphics)
{
	if (m_TextureSlot >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_TextureSlot);
	m_TextureSlot = -1;
}

bool CScrollingSpriteType::IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float) const
{
	const int px = static_cast<uint16_t>(x);
	const int py = static_cast<uint16_t>(y);
	return cornerX < px && px < cornerX + m_Width && cornerY < py && py < cornerY + m_Height;
}

CRenderObject* CScrollingSpriteType::CreateInstance(uint32_t)
{
	const uint32_t screen = static_cast<uint16_t>(m_Graphics.GetScreenWidth()) |
		static_cast<uint32_t>(static_cast<uint16_t>(m_Graphics.GetScreenHeight())) << 16;
	return new CScrollingSpriteObject(screen, *this);
}

uint32_t CScrollingSpriteType::GetPackedSize() const
{
	return static_cast<uint16_t>(m_Width) | static_cast<uint32_t>(static_cast<uint16_t>(m_Height)) << 16;
}

float CScrollingSpriteType::StateFor(int frame) const
{
	return (static_cast<float>(frame) - 1.0f) / static_cast<float>(m_Steps) * m_StateScale;
}

void CScrollingSpriteType::DrawScrolled(const SMatrix& world, int frame)
{
	CShaderEffect* effect = m_Graphics.GetEffectManager().GetEffect(m_EffectIndex);
	CRenderDevice* device = m_Graphics.GetDevice();
	if (effect == nullptr && !m_MissingEffectReported)
	{
		m_MissingEffectReported = true;
		CLog("scrollingsprite", __LINE__, LOG_VANTOR_ERROR) << "Scrolling sprite " << m_Name << " draws nothing: effect " << m_EffectFile
															<< " is not loaded" << std::endl;
	}
	if (effect == nullptr || device == nullptr)
		return;
	effect->SetTechnique(GetTechniqueForDraw());
	if (m_TextureSlot >= 0)
		effect->SetTexture(effect->GetParameterByName(0, "tex0"), m_Graphics.GetTextureManager().GetTexture(m_TextureSlot));
	const SMatrix projection =
		MatrixOrthoRH(static_cast<float>(m_Graphics.GetScreenWidth()), static_cast<float>(m_Graphics.GetScreenHeight()), 0.0f, 1.0f);
	effect->SetMatrix(effect->GetParameterByName(0, "WorldViewProjectionMatrix"), MatrixMultiply(world, projection));
	effect->SetFloat(effect->GetParameterByName(0, "CurrentState"), StateFor(frame));
	DrawQuadThroughEffect(*effect, *device, m_Quad, sizeof(SVertex));
}
