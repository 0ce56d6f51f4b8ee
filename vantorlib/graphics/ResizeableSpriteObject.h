// A box of a resizeable sprite type on the interface layer, with a size, a clock and a frame of its own.
#pragma once

#include <cstdint>

#include "graphics/2DGfxObject.h"

class CResizeableSpriteType;

class CResizeableSpriteObject : public C2DGfxObject
{
public:
	CResizeableSpriteObject(CResizeableSpriteType& type, uint32_t packedScreenSize);

	// Pushes the size into the type, then lets the type draw its tiles, which run down from its top row, with the
	// device's world matrix raised so that the top row lies along the object's top edge.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The size becomes the type's box, negative sides as 0.
	void PrepareRender() override;
	void SetTime(float seconds) override { m_Time = seconds; }
	float GetTime() const override { return m_Time; }
	void SetFrame(int frame) override { m_Frame = static_cast<int16_t>(frame); }
	int16_t GetFrame() const override { return m_Frame; }
	uint32_t GetSize() const override { return m_Size; }
	void SetSize(uint32_t packedSize) override { m_Size = packedSize; }
	C2DGfxType* GetGfxType() const override;

	// The world matrix moved up by the box's height less the texture's: the tiles then cover the object's rectangle.
	SMatrix RaisedToTopRow(const SMatrix& world) const;

private:
	CResizeableSpriteType& m_Type;
	float m_Time = 0.0f;
	int16_t m_Frame = 0;
	uint32_t m_Size;
};
