/*
 * Lets many objects share one type while each keeps its own box size, colour and alpha. The type
 * holds only one size and colour at a time, so an object writes its own into it just before
 * drawing, and its size before hit testing.
 */
#include "graphics/CorneredTileSpriteObject.h"

#include <algorithm>

#include "graphics/CorneredTileSpriteType.h"

// The box starts at the type's current size, width in the low 16 bits and height in the high 16.
CCorneredTileSpriteObject::CCorneredTileSpriteObject(CCorneredTileSpriteType& type, uint32_t packedScreenSize)
	: C2DGfxObject(packedScreenSize), m_Type(type),
	  m_Size(static_cast<uint16_t>(type.GetBoxWidth()) | static_cast<uint32_t>(static_cast<uint16_t>(type.GetBoxHeight())) << 16)
{
}

C2DGfxType* CCorneredTileSpriteObject::GetGfxType() const
{
	return &m_Type;
}

void CCorneredTileSpriteObject::PrepareRender()
{
	// Each half is read as a signed number, and a negative size becomes 0 below.
	const int width = static_cast<int16_t>(m_Size & 0xFFFF);
	const int height = static_cast<int16_t>(m_Size >> 16);
	m_Type.SetBoxSize(std::max(width, 0), std::max(height, 0));
	const CColor& color = GetColor();
	m_Type.SetColor(CColor(color.GetRed(), color.GetGreen(), color.GetBlue(), m_Alpha));
}

float CCorneredTileSpriteObject::HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic)
{
	const int width = static_cast<int16_t>(m_Size & 0xFFFF);
	const int height = static_cast<int16_t>(m_Size >> 16);
	// Another object may have left its own size in the shared type.
	m_Type.SetBoxSize(std::max(width, 0), std::max(height, 0));
	return C2DGfxObject::HitTest(x, y, view, ray, orthographic);
}

void CCorneredTileSpriteObject::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t state)
{
	PrepareRender();
	m_Type.Draw(device, world != nullptr ? *world : GetWorldMatrix(), state, nullptr);
}

void CCorneredTileSpriteObject::SetPosition(int x, int y)
{
	C2DGfxObject::SetPosition(x, y);
	SetIdentity(m_Local);
	// Moves from a top left origin to a centred one with y up: on an 800 by 600 screen, (100, 50)
	// becomes (-300, 250).
	m_Local.m[3][0] = static_cast<float>(x - GetScreenWidth() / 2);
	m_Local.m[3][1] = static_cast<float>(GetScreenHeight() / 2 - y);
	m_Local.m[3][2] = -1.0f;
}

void CCorneredTileSpriteObject::GetScreenPosition(float& x, float& y) const
{
	// The reverse of SetPosition's mapping, but read from the world matrix: -300 + 400 = 100 and
	// -(250 - 300) = 50.
	x = static_cast<float>(GetScreenWidth()) / 2.0f + m_World.m[3][0];
	y = -(m_World.m[3][1] - static_cast<float>(GetScreenHeight()) / 2.0f);
}
