/*
 * Reads a texture name, a size and a position from the script and makes primitive entities from
 * them. Load and Unload hold the texture by its name, so the name must stay the same between the
 * two calls.
 */
#include "graphics/PrimitiveType.h"

#include "graphics/Graphics.h"
#include "graphics/PrimitiveEntity.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CPrimitiveType::Make(CGraphics& graphics)
{
	return new CPrimitiveType(graphics);
}

void CPrimitiveType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_SIZE:
		// Cleared first, so that no values of an earlier "size" remain.
		m_Size.clear();
		reader.ReadFloatList(m_Size);
		break;
	case KEYWORD_POSITION:
		m_Position.clear();
		reader.ReadFloatList(m_Position);
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}

void CPrimitiveType::Load(CGraphics* graphics)
{
	graphics->GetTextureManager().LoadTexture(m_TextureFile, true, false);
}

void CPrimitiveType::Unload(CGraphics* graphics)
{
	graphics->GetTextureManager().ReleaseTextureByName(m_TextureFile);
}

CRenderObject* CPrimitiveType::CreateInstance()
{
	// Short lists are filled with 0: a position of "1 2" places the entity at (1, 2, 0).
	return new CPrimitiveEntity(this, m_Graphics, m_TextureFile, {GetPosition(0), GetPosition(1), GetPosition(2)}, GetSize(0), GetSize(1));
}
