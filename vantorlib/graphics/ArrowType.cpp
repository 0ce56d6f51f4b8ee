/*
 * Reads an arrow type's settings from script, then turns its file names into texture and effect
 * indices. ReadMember must have filled the names before Load, and Load sets the indices the
 * getters hand out; Unload returns the textures but leaves the effect index and pointer in place.
 */
#include "graphics/ArrowType.h"

#include "graphics/Graphics.h"
#include "graphics/MapTypeSupport.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CArrowType::Make(CGraphics&)
{
	return new CArrowType();
}

void CArrowType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_HEIGHT:
		reader.ReadFloat(m_Height);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_SIZE:
		reader.ReadFloat(m_Size);
		break;
	case KEYWORD_COLOR:
		reader.ReadObject(m_Color);
		break;
	case KEYWORD_ENDAT:
		reader.ReadFloat(m_EndAt);
		break;
	case KEYWORD_EFFECT:
		reader.ReadString(m_EffectFile);
		break;
	case KEYWORD_HEADING:
		reader.ReadFloat(m_Heading);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(m_Kind);
		break;
	case KEYWORD_BODYTEXTURE:
		reader.ReadString(m_BodyTextureFile);
		break;
	case KEYWORD_COLORTWO:
		reader.ReadObject(m_ColorTwo);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CArrowType::Load(CGraphics* graphics)
{
	CTextureManager& textures = graphics->GetTextureManager();
	m_Texture = textures.LoadTexture(m_TextureFile, true, false);
	m_BodyTexture = textures.LoadTexture(m_BodyTextureFile, true, false);
	// Without an effect file the index stays -1 and the pointer null.
	if (m_EffectFile.empty())
		return;
	// Kept under its file's name too: arrow types of different effect files each draw with their own.
	m_EffectIndex = LoadMapEffect(*graphics, m_EffectFile, "ArrowEffect:" + m_EffectFile, m_Name);
	m_Effect = graphics->GetEffectManager().GetEffect(m_EffectIndex);
}

void CArrowType::Unload(CGraphics* graphics)
{
	CTextureManager& textures = graphics->GetTextureManager();
	// Setting a slot to -1 marks its reference as given back, so a second Unload releases nothing;
	// slots that never got a texture are skipped the same way.
	for (int* slot : {&m_BodyTexture, &m_Texture})
	{
		if (*slot >= 0)
			textures.ReleaseTexture(*slot);
		*slot = -1;
	}
}
