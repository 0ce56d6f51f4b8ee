/*
 * Lends a view's callback a place in the render tree and answers hit tests with a plain rectangle
 * check. The drawn position comes from the base object, the size from SetHitSize.
 */
#include "gui/3DGuiSurface.h"

C3DGuiSurface::C3DGuiSurface(uint32_t packedScreenSize) : C2DObject(packedScreenSize)
{
	Show();
}

void C3DGuiSurface::Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t flags)
{
	if (m_Draw)
		m_Draw(graphics, device, world, time, flags);
}

float C3DGuiSurface::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	float left = 0.0f;
	float top = 0.0f;
	GetScreenPosition(left, top);
	// The corner is truncated before the test: a left edge of 10.7 counts as 10, so a width of 100
	// is hit from 10 to 110, both included.
	const float x0 = static_cast<int16_t>(static_cast<int>(left));
	const float y0 = static_cast<int16_t>(static_cast<int>(top));
	const bool inside = x0 <= x && x <= x0 + m_HitSize.x && y0 <= y && y <= y0 + m_HitSize.y;
	// The result is a yes or no, not a distance along the ray.
	return inside ? 1.0f : 0.0f;
}
