/*
 * Reads the settings of a projected picture from script and holds its texture from Load to Unload,
 * keeping the graphics object so that the destructor can release the texture through it.
 */
#include "maprender/ProjectionType.h"

#include "graphics/Graphics.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CProjectionType::~CProjectionType()
{
	// m_Graphics is null until a Load with a graphics object, and Unload then only resets the
	// index.
	Unload(m_Graphics);
}

void CProjectionType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_ADDITATIVE:
		reader.ReadBool(m_Additive);
		break;
	case KEYWORD_PULSATING:
		reader.ReadBool(m_Pulsating);
		break;
	case KEYWORD_EXPANDING:
		reader.ReadFloat(m_Expanding);
		break;
	case KEYWORD_SIZE:
		reader.ReadFloat(m_Size);
		break;
	case KEYWORD_PULSELOWEST:
		reader.ReadFloat(m_PulseLowest);
		break;
	case KEYWORD_PULSESPEED:
		reader.ReadFloat(m_PulseSpeed);
		break;
	case KEYWORD_SPIN:
		reader.ReadFloat(m_Spin);
		break;
	case KEYWORD_DURATION:
		reader.ReadFloat(m_Duration);
		break;
	case KEYWORD_FADEOUT:
		reader.ReadFloat(m_Fadeout);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CProjectionType::Load(CGraphics* graphics)
{
	if (graphics == nullptr)
		return;
	m_Graphics = graphics;
	// A repeated Load keeps the texture it has, so a single release balances it.
	if (m_Texture < 0)
		m_Texture = graphics->GetTextureManager().LoadTexture(m_TextureFile, true, false);
	m_Effect = graphics->GetEffectManager().LoadEffect(EFFECT_FILE, EFFECT_KEY, graphics->GetDevice());
}

void CProjectionType::Unload(CGraphics* graphics)
{
	if (graphics != nullptr && m_Texture >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_Texture);
	// With -1 a second Unload, such as the destructor's, releases nothing.
	m_Texture = -1;
}
