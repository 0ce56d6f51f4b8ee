#include "graphics/MapInfoType.h"

#include "graphics/Graphics.h"
#include "graphics/MapTypeSupport.h"
#include "graphics/MapInfoEntity.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CMapInfoType::Make(CGraphics& graphics)
{
	return new CMapInfoType(graphics);
}

void CMapInfoType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_TEXTUREFILE)
	{
		std::string file;
		if (reader.ReadString(file))
			m_TextureSlot = m_Graphics.GetTextureManager().LoadTexture(file, true, false);
	}
	else if (keyword == KEYWORD_SCALE)
	{
		ReadMapDecimal(reader, m_Scale);
	}
	else
		CObjectType::ReadMember(reader, keyword);
}

void CMapInfoType::Load(CGraphics* graphics)
{
	// The effect manager answers the key's index without reading the file again once any type asked for it.
	m_EffectIndex = LoadMapEffect(*graphics, "gfx/FX/mapinfo.fx", "MapInfo", m_Name);
}

CRenderObject* CMapInfoType::CreateInstance()
{
	return new CMapInfoEntity(this);
}
