#include "graphics/ResizeableSpriteObject.h"

#include <algorithm>

#include "graphics/ResizeableSpriteType.h"

CResizeableSpriteObject::CResizeableSpriteObject(CResizeableSpriteType& type, uint32_t packedScreenSize)
	: C2DGfxObject(packedScreenSize), m_Type(type),
	  m_Size(static_cast<uint16_t>(type.GetBoxWidth()) | static_cast<uint32_t>(static_cast<uint16_t>(type.GetBoxHeight())) << 16)
{
}

C2DGfxType* CResizeableSpriteObject::GetGfxType() const
{
	return &m_Type;
}

void CResizeableSpriteObject::PrepareRender()
{
	m_Type.SetBoxSize(std::max<int>(static_cast<int16_t>(m_Size & 0xFFFF), 0), std::max<int>(static_cast<int16_t>(m_Size >> 16), 0));
}

void CResizeableSpriteObject::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame)
{
	PrepareRender();
	m_Type.Render(graphics, device, world, time, frame);
}
