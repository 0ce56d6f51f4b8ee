// A box of a cornered tile sprite type on the interface layer, placed by its top-left corner, with a size, a button
// state, a colour and an alpha of its own that it hands to the type before the type draws it.
#pragma once

#include <cstdint>

#include "graphics/2DGfxObject.h"

class CCorneredTileSpriteType;

class CCorneredTileSpriteObject : public C2DGfxObject
{
public:
	CCorneredTileSpriteObject(CCorneredTileSpriteType& type, uint32_t packedScreenSize);

	// Draws the box in the button state the interface pass hands over.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t state) override;
	// Hands the size (negative sides as 0) and the colour with the object's alpha to the type.
	void PrepareRender() override;
	// Over the object's own size: the type's box size is that of whichever box it drew last.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	void SetFrame(int state) override { m_State = static_cast<int16_t>(state); }
	int16_t GetFrame() const override { return m_State; }
	void SetSize(uint32_t packedSize) override { m_Size = packedSize; }
	uint32_t GetSize() const override { return m_Size; }
	// The object's corner lands exactly on the screen point.
	void SetPosition(int x, int y) override;
	void GetScreenPosition(float& x, float& y) const override;
	C2DGfxType* GetGfxType() const override;

	void SetAlpha(float alpha) { m_Alpha = alpha; }

private:
	CCorneredTileSpriteType& m_Type;
	int16_t m_State = 0;
	uint32_t m_Size;
	float m_Alpha = 1.0f;
};
