// A scrolling sprite on the interface layer: the step its picture stands at, below the type's number of steps, and a
// turn about its corner.
#pragma once

#include <cstdint>

#include "graphics/2DGfxObject.h"

class CScrollingSpriteType;

class CScrollingSpriteObject : public C2DGfxObject
{
public:
	CScrollingSpriteObject(uint32_t packedScreenSize, CScrollingSpriteType& type);

	// Draws the quad turned by the object's rotation, scrolled to its frame.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// The point turned back by the rotation, on the type's quad and not transparent.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	// The frame becomes the value modulo the type's steps.
	void SetFrame(int frame) override;
	int16_t GetFrame() const override { return static_cast<int16_t>(m_Frame); }
	void SetFrameIndex(int16_t index) override { SetFrame(index); }
	int GetFrameIndex() const override { return GetFrame(); }
	// The type's size, whatever the object was made with.
	uint32_t GetSize() const override;
	C2DGfxType* GetGfxType() const override;

private:
	int m_Frame = 0;
	CScrollingSpriteType& m_Type;
};
