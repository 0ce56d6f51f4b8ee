// The render object of a 3D GUI element: draws what the view's callback draws, and is hit over the element's rectangle.
#pragma once

#include <functional>

#include "core/Mouse.h"
#include "graphics/2DObject.h"

class C3DGuiSurface : public C2DObject
{
public:
	// The arguments the interface pass renders the object with.
	using DrawCallback = std::function<void(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)>;

	// Shown, with no callback and no hit size.
	explicit C3DGuiSurface(uint32_t packedScreenSize);

	void SetDrawCallback(DrawCallback callback) { m_Draw = std::move(callback); }
	void SetHitSize(SPoint size) { m_HitSize = size; }
	// Draws nothing without a callback.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t flags) override;
	// 1 when the point lies on the hit size from the drawn corner (truncated to whole pixels), bounds included.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;

private:
	DrawCallback m_Draw;
	SPoint m_HitSize;
};
