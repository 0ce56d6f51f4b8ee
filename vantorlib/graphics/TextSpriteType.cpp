/*
 * Reads a framed label's settings from script keys, loads what they name and creates objects that
 * refer back to the type. ReadMember has to run before Load, which goes by the file names read by
 * then. Only a type without reference counting takes its texture into m_Texture; for others it
 * stays at -1.
 */
#include "graphics/TextSpriteType.h"

#include "graphics/Graphics.h"
#include "graphics/TextSpriteObject.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CTextSpriteType::CTextSpriteType(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

CTextSpriteType::CTextSpriteType(const std::string& name, CGraphics& graphics)
	: m_Graphics(graphics)
{
	m_Name = name;
}

CTextSpriteType::~CTextSpriteType()
{
	ReleaseTexture();
}

CGfxType* CTextSpriteType::Make(CGraphics& graphics)
{
	return new CTextSpriteType(graphics);
}

void CTextSpriteType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NOOFFRAMES:
		reader.ReadUnsigned(m_FrameCount);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_DEFAULTANIMATIONTIME:
		reader.ReadFloat(m_DefaultAnimationTime);
		break;
	case KEYWORD_EFFECTFILE:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_CLICKSOUND:
		reader.ReadString(m_ClickSound);
		break;
	default:
		C2DGfxType::ReadMember(reader, keyword);
		break;
	}
}

void CTextSpriteType::Load(CGraphics* graphics)
{
	if (!m_EffectFile.empty())
		m_EffectIndex = graphics->GetEffectManager().LoadEffect(m_EffectFile, "ButtonEffect", graphics->GetDevice());
	if (IsNoRefCount() && !m_TextureFile.empty())
		m_Texture = graphics->GetTextureManager().LoadPaddedTexture(m_TextureFile, true);
}

void CTextSpriteType::Unload(CGraphics*)
{
	ReleaseTexture();
}

void CTextSpriteType::ReleaseTexture()
{
	// The same test as in Load, so only a texture taken there is given back. The -1 set afterwards
	// keeps the destructor from releasing it again after Unload.
	if (IsNoRefCount() && m_Texture >= 0)
	{
		m_Graphics.GetTextureManager().ReleaseTexture(m_Texture);
		m_Texture = -1;
	}
}

void CTextSpriteType::GetTextureSize(int& width, int& height) const
{
	m_Graphics.GetTextureManager().GetTextureSize(m_Texture, width, height);
}

CRenderObject* CTextSpriteType::CreateInstance(uint32_t)
{
	// The object keeps a reference to this type, so the type must outlive it.
	return new CTextSpriteObject(*this, m_Graphics);
}
