/*
 * Binds the textures of two slots and draws the vertices as separate triangles.
 */
#include "graphics/TexturedPrimitive.h"

#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"

void CTexturedPrimitive::Draw(CRenderDevice& device, const CTextureManager& textures) const
{
	device.SetTexture(0, textures.GetTexture(m_TextureA));
	device.SetTexture(1, textures.GetTexture(m_TextureB));
	DrawTriangles(device);
	// Stage 1 is emptied so that later draws do not blend in texture B.
	device.SetTexture(1, nullptr);
}

void CTexturedPrimitive::DrawTriangles(CRenderDevice& device) const
{
	if (GetVertexBuffer() == nullptr || GetVertexCount() < 3)
		return;
	Bind(device);
	device.DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, GetVertexCount() / 3u);
}
