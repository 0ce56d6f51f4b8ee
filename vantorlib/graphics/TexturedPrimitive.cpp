#include "graphics/TexturedPrimitive.h"

#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"

void CTexturedPrimitive::Draw(CRenderDevice& device, const CTextureManager& textures) const
{
	if (GetVertexBuffer() == nullptr || GetVertexCount() < 3)
		return;
	device.SetTexture(0, textures.GetTexture(m_TextureA));
	device.SetTexture(1, textures.GetTexture(m_TextureB));
	Bind(device);
	device.DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, GetVertexCount() / 3u);
	device.SetTexture(1, nullptr);
}
