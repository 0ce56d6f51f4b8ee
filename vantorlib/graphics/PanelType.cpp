/*
 * Reads a texture name, keeps a reference to that texture between Load and Unload, and gives the
 * name to each panel entity it creates. Load drops the returned slot and Unload releases by name,
 * so the name must stay the same between the two calls.
 */
#include "graphics/PanelType.h"

#include "graphics/Graphics.h"
#include "graphics/PanelEntity.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CPanelType::Make(CGraphics& graphics)
{
	return new CPanelType(graphics);
}

void CPanelType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_TEXTUREFILE)
		reader.ReadString(m_TextureFile);
	else
		CObjectType::ReadMember(reader, keyword);
}

void CPanelType::Load(CGraphics* graphics)
{
	graphics->GetTextureManager().LoadTexture(m_TextureFile, true, false);
}

void CPanelType::Unload(CGraphics* graphics)
{
	graphics->GetTextureManager().ReleaseTextureByName(m_TextureFile);
}

CRenderObject* CPanelType::CreateInstance()
{
	return new CPanelEntity(this, m_Graphics, m_TextureFile, m_Graphics.GetTextureManager());
}
