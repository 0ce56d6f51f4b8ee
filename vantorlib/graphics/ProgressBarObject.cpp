/*
 * Holds the progress, rotation and colours of one bar, while its type does the drawing. Render
 * turns the world matrix and HitTest turns the point by the same rotation, so the two must stay in
 * step for clicks to match the picture.
 */
#include "graphics/ProgressBarObject.h"

#include <algorithm>

#include "graphics/ProgressBarType.h"
#include "graphics/TurnedObject.h"

CProgressBarObject::CProgressBarObject(uint32_t packedScreenSize, CProgressBarType& type)
	: C2DGfxObject(packedScreenSize), m_Type(type), m_FirstColor(type.GetColor()), m_SecondColor(type.GetColorTwo())
{
}

C2DGfxType* CProgressBarObject::GetGfxType() const
{
	return &m_Type;
}

void CProgressBarObject::Render(CGraphics*, CRenderDevice*, const SMatrix* world, float, int16_t)
{
	m_Type.DrawBar(TurnedWorldMatrix(world != nullptr ? *world : GetWorldMatrix(), GetRotation()), m_Progress, m_FirstColor, m_SecondColor);
}

float CProgressBarObject::HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic)
{
	// Changes x and y in place, so the base class can test against the unturned rectangle.
	TurnScreenPoint(*this, GetRotation(), x, y);
	return C2DGfxObject::HitTest(x, y, view, ray, orthographic);
}

void CProgressBarObject::SetFrame(int progress)
{
	m_Progress = std::min<uint16_t>(static_cast<uint16_t>(progress), 100);
}
