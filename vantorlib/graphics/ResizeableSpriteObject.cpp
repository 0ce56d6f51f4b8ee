/*
 * Draws one box of a sprite type held by reference. Size, time and frame stay in the object, and
 * the size is written into the type before each draw, so objects sharing a type can differ.
 */
#include "graphics/ResizeableSpriteObject.h"

#include <algorithm>

#include "graphics/RenderDevice.h"
#include "graphics/ResizeableSpriteType.h"

// Starts with the type's current box, width in the low 16 bits and height in the high: 64 x 32
// packs to 0x00200040.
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
	// Each half is read as signed, so 0xFFFF is -1 and becomes 0.
	m_Type.SetBoxSize(std::max<int>(static_cast<int16_t>(m_Size & 0xFFFF), 0), std::max<int>(static_cast<int16_t>(m_Size >> 16), 0));
}

void CResizeableSpriteObject::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame)
{
	// Must come first: RaisedToTopRow reads the box height back from the type.
	PrepareRender();
	if (device != nullptr)
		device->SetTransform(TRANSFORM_WORLD, RaisedToTopRow(world != nullptr ? *world : GetWorldMatrix()));
	m_Type.Render(graphics, device, world, time, frame);
}

SMatrix CResizeableSpriteObject::RaisedToTopRow(const SMatrix& world) const
{
	int textureWidth = 0;
	int textureHeight = 0;
	m_Type.GetTextureSize(textureWidth, textureHeight);
	SMatrix raised = world;
	// A box 100 high with a texture 32 high moves up by 68.
	raised.m[3][1] += static_cast<float>(m_Type.GetBoxHeight() - textureHeight);
	return raised;
}
