// A sprite showing a texture file chosen at run time (a portrait, a picture built from a folder and a name) through
// the effect, geometry and frames of a sprite type. It owns its texture, which it loads again after a device reset; while
// shown it also holds the type's texture, which gives its size and its hit tests.
#pragma once

#include <string>

#include "graphics/BaseTexture.h"
#include "graphics/DeviceListener.h"
#include "graphics/ResourceRef.h"
#include "graphics/SpriteObject.h"

class CGraphics;

class CTextureSprite : public CSpriteObject, public CDeviceListener
{
public:
	// Loads the file outside the texture manager's slots; a file that cannot be loaded leaves the sprite drawing its
	// type's texture.
	// Listens to the graphics object's device from here until it is destroyed.
	CTextureSprite(uint32_t packedScreenSize, const std::string& textureFile, CSpriteType& type, CGraphics& graphics);
	~CTextureSprite() override;
	CTextureSprite(const CTextureSprite&) = delete;
	CTextureSprite& operator=(const CTextureSprite&) = delete;

	void OnLostDevice() override { m_Texture.Reset(); }
	void OnResetDevice() override { LoadTexture(); }

	CBaseTexture* GetTexture() const { return m_Texture.Get(); }
	const std::string& GetTextureFile() const { return m_TextureFile; }

protected:
	CBaseTexture* GetOwnTexture() const override { return m_Texture.Get(); }

private:
	void LoadTexture();

	CGraphics& m_Graphics;
	std::string m_TextureFile;
	CResourceRef<CBaseTexture> m_Texture;
};
