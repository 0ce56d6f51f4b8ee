// The base of the 2D render objects a gfx type draws: sprites, texts, charts. The type gives their size and decides their hit tests.
#pragma once

#include "graphics/2DObject.h"

class C2DGfxType;

class C2DGfxObject : public C2DObject
{
public:
	explicit C2DGfxObject(uint32_t packedScreenSize) : C2DObject(packedScreenSize) {}

	// The type that draws the object; null when it has none.
	virtual C2DGfxType* GetGfxType() const = 0;

	// 1 when the point lies on the type's picture placed at the object's corner and scale and the picture
	// is not transparent there, else 0; always 0 without a type.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	// The type's picture size, packed: width low, height high; 0 without a type.
	uint32_t GetSize() const override;
	void SetGfxValue(float value) override { m_GfxValue = value; }
	float GetGfxValue() const override { return m_GfxValue; }

private:
	float m_GfxValue = 0.0f;
};
