// The gfx type "tileSpriteType": a sprite type whose quad repeats its texture a whole number of times over its size.
#pragma once

#include "graphics/SpriteType.h"

class CTileSpriteType : public CSpriteType
{
public:
	// One corner of the quad: position and texture coordinate.
	struct SVertex
	{
		float x, y, z, u, v;
	};

	explicit CTileSpriteType(CGraphics& graphics) : CSpriteType(graphics) {}
	// The type factory's maker of "tileSpriteType".
	static CGfxType* Make(CGraphics& graphics);

	// "size", then the sprite type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Fills the quad over the size, its bottom at the crop the object pushed; nothing without a texture size.
	void BuildGeometry() override;

	// The corners as BuildGeometry writes them.
	void BuildCorners(SVertex (&corners)[4]) const;
	int GetTileWidth() const { return m_Width; }
	int GetTileHeight() const { return m_Height; }

private:
	int m_Width = 0;
	int m_Height = 0;
};
