/*
 * Holds the frame and rotation of one sprite and leaves size, drawing and step count to its type,
 * which must outlive it.
 */
#include "graphics/ScrollingSpriteObject.h"

#include "graphics/ScrollingSpriteType.h"
#include "graphics/TurnedObject.h"

CScrollingSpriteObject::CScrollingSpriteObject(uint32_t packedScreenSize, CScrollingSpriteType& type)
	: C2DGfxObject(packedScreenSize), m_Type(type)
{
}

C2DGfxType* CScrollingSpriteObject::GetGfxType() const
{
	return &m_Type;
}

uint32_t CScrollingSpriteObject::GetSize() const
{
	return m_Type.GetPackedSize();
}

void CScrollingSpriteObject::SetFrame(int frame)
{
	// The cast keeps the result from going negative: -1 becomes 65535, which with 10 steps gives
	// 5. The type keeps its steps at 1 or more, so the modulo cannot divide by zero.
	m_Frame = static_cast<uint16_t>(frame) % m_Type.GetSteps();
}

void CScrollingSpriteObject::Render(CGraphics*, CRenderDevice*, const SMatrix* world, float, int16_t)
{
	m_Type.DrawScrolled(TurnedWorldMatrix(world != nullptr ? *world : GetWorldMatrix(), GetRotation()), m_Frame);
}

float CScrollingSpriteObject::HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic)
{
	TurnScreenPoint(*this, GetRotation(), x, y);
	return C2DGfxObject::HitTest(x, y, view, ray, orthographic);
}
