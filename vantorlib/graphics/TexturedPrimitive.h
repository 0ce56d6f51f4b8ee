// A triangle list made from a point list that names up to two textures by file name (the panel and primitive
// entities); drawn by its keeper with the textures of the slots.
#pragma once

#include "graphics/PointListBuffer.h"

class CTextureManager;

class CTexturedPrimitive : public CPointListBuffer
{
public:
	// -1: no texture.
	void SetTextureSlots(int slotA, int slotB)
	{
		m_TextureA = slotA;
		m_TextureB = slotB;
	}
	int GetTextureA() const { return m_TextureA; }
	int GetTextureB() const { return m_TextureB; }

	// Texture A on stage 0 and B on stage 1 (none for a slot without texture), then the triangles.
	void Draw(CRenderDevice& device, const CTextureManager& textures) const;
	// The triangles with whatever textures are bound (an effect binds its own).
	void DrawTriangles(CRenderDevice& device) const;

private:
	int m_TextureA = -1;
	int m_TextureB = -1;
};
