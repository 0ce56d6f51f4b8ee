/*
 * Makes the type and, on load, borrows the graphics object's texture manager.
 */
#include "graphics/MapTextType.h"

#include "graphics/Graphics.h"

CGfxType* CMapTextType::Make(CGraphics&)
{
	return new CMapTextType();
}

void CMapTextType::Load(CGraphics* graphics)
{
	m_Textures = &graphics->GetTextureManager();
}
