// The gfx type "mapTextType": an object type for the texts the map writes over its provinces, which reach their
// textures through the type's texture manager.
#pragma once

#include "graphics/ObjectType.h"

class CTextureManager;

class CMapTextType : public CObjectType
{
public:
	// The type factory's maker of "mapTextType".
	static CGfxType* Make(CGraphics& graphics);

	// Keeps the graphics object's texture manager.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics*) override {}

	// Null until the type is loaded.
	CTextureManager* GetTextureManager() const { return m_Textures; }

private:
	CTextureManager* m_Textures = nullptr;
};
