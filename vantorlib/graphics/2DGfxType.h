// The base of the 2D gfx types (sprites, text, charts): the size, hit and transparency tests their 2D objects ask of them.
#pragma once

#include <cstdint>

#include "graphics/GfxType.h"

class CRenderObject;

class C2DGfxType : public CGfxType
{
public:
	// Whether the screen point lies on an object of the type whose top-left corner is at the corner, drawn at the scale.
	virtual bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const = 0;
	// The size of the type's picture; 0 x 0 without one.
	virtual void GetTextureSize(int& width, int& height) const = 0;
	// Whether the picture is transparent at the point, relative to the object's corner, in the frame.
	virtual bool IsTransparentAt(int16_t x, int16_t y, int frame) const = 0;
	// The same for an object drawn at the scale; asked instead when UsesScaledTest answers true.
	virtual bool IsTransparentAtScaled(int16_t x, int16_t y, int frame, float) const { return IsTransparentAt(x, y, frame); }
	virtual bool UsesScaledTest() const { return false; }
	// A new 2D object drawn by the type, owned by the caller, on a screen of the packed size.
	virtual CRenderObject* CreateInstance(uint32_t packedScreenSize) = 0;
};
