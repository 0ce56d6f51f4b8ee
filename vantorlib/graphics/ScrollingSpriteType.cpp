/*
 * Holds the settings, texture slot and quad that scrolling sprites share, and turns an object's
 * frame into the effect's scroll value. ReadMember has to run before Load, which needs the file
 * names and the size; DrawScrolled then sets technique, texture and state before the quad is
 * drawn.
 */
#include "graphics/ScrollingSpriteType.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/ScrollingSpriteObject.h"
#include "graphics/ShaderEffect.h"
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
		// StateFor divides by the steps and the object's SetFrame takes a modulo by them, so 0
		// must not get through.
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
	m_Quad.LoadEffect(*graphics, m_EffectFile, m_Name);
	// Reset before Build is given them, so a second Load does not start from earlier values.
	m_StateScale = m_VExtent = 1.0f;
	if (!m_TextureFile.empty() && m_TextureSlot < 0)
		m_TextureSlot = graphics->GetTextureManager().LoadTexture(m_TextureFile, true, false);
	m_Quad.Build(m_Width, m_Height, m_StateScale, m_VExtent, m_Horizontal);
}

void CScrollingSpriteType::Unload(CGraphics* graphics)
{
	if (m_TextureSlot >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_TextureSlot);
	// Besides letting Load fetch the texture again, -1 switches the technique for drawing to the
	// plain one.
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
	// The caller's size is ignored in favour of the screen size at the time of the call.
	const uint32_t screen = static_cast<uint16_t>(m_Graphics.GetScreenWidth()) |
		static_cast<uint32_t>(static_cast<uint16_t>(m_Graphics.GetScreenHeight())) << 16;
	return new CScrollingSpriteObject(screen, *this);
}

uint32_t CScrollingSpriteType::GetPackedSize() const
{
	// Each half is cut to 16 bits before it is widened, so a negative width cannot spill into the
	// height. 200 by 50 packs to 3277000.
	return static_cast<uint16_t>(m_Width) | static_cast<uint32_t>(static_cast<uint16_t>(m_Height)) << 16;
}

// Frame 1 is the zero point: with 10 steps and a scale of 1, frame 0 gives -0.1, frame 1 gives 0
// and frame 9 gives 0.8.
float CScrollingSpriteType::StateFor(int frame) const
{
	return (static_cast<float>(frame) - 1.0f) / static_cast<float>(m_Steps) * m_StateScale;
}

void CScrollingSpriteType::DrawScrolled(const SMatrix& world, int frame)
{
	CShaderEffect* effect = m_Quad.GetEffect(m_Graphics, m_Name);
	if (effect == nullptr)
		return;
	effect->SetTechnique(GetTechniqueForDraw());
	if (m_TextureSlot >= 0)
		effect->SetTexture(effect->GetParameterByName(0, "tex0"), m_Graphics.GetTextureManager().GetTexture(m_TextureSlot));
	// A name the effect lacks yields handle 0, which the setter refuses without changing anything.
	effect->SetFloat(effect->GetParameterByName(0, "CurrentState"), StateFor(frame));
	m_Quad.Draw(m_Graphics, *effect, world);
}
