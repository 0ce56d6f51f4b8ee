/*
 * Gives the sprite a texture read from its own file, loaded at construction and again by the
 * device callbacks.
 */
#include "graphics/TextureSprite.h"

#include "graphics/Graphics.h"

CTextureSprite::CTextureSprite(uint32_t packedScreenSize, const std::string& textureFile, CSpriteType& type, CGraphics& graphics)
	: CSpriteObject(type, packedScreenSize), m_Graphics(graphics), m_TextureFile(textureFile)
{
	LoadTexture();
	graphics.AddDeviceResource(this);
}

CTextureSprite::~CTextureSprite()
{
	// Deregisters only while GetGraphics still answers the object it registered with.
	if (GetGraphics() == &m_Graphics)
		m_Graphics.RemoveDeviceResource(this);
}

void CTextureSprite::LoadTexture()
{
	int width = 0;
	int height = 0;
	m_Texture = m_Graphics.GetTextureManager().LoadTextureFile(m_TextureFile, false, width, height, true);
}
