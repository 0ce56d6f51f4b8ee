/*
 * Answers hit tests and size queries of a 2D object by asking its gfx type, first for the box and
 * then for the picture's transparency.
 */
#include "graphics/2DGfxObject.h"

#include "graphics/2DGfxType.h"

float C2DGfxObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	const C2DGfxType* type = GetGfxType();
	if (type == nullptr)
		return 0.0f;
	float cornerX = 0.0f;
	float cornerY = 0.0f;
	GetScreenPosition(cornerX, cornerY);
	// Cut to whole pixels toward zero, so 10.9 becomes 10.
	const auto px = static_cast<int16_t>(static_cast<int>(x));
	const auto py = static_cast<int16_t>(static_cast<int>(y));
	const auto cx = static_cast<int16_t>(static_cast<int>(cornerX));
	const auto cy = static_cast<int16_t>(static_cast<int>(cornerY));
	if (!type->IsInside(px, py, cx, cy, GetScale()))
		return 0.0f;
	const auto rx = static_cast<int16_t>(px - cx);
	const auto ry = static_cast<int16_t>(py - cy);
	const bool transparent = type->UsesScaledTest() ? type->IsTransparentAtScaled(rx, ry, GetFrameIndex(), GetScale())
													: type->IsTransparentAt(rx, ry, GetFrameIndex());
	return transparent ? 0.0f : 1.0f;
}

uint32_t C2DGfxObject::GetSize() const
{
	const C2DGfxType* type = GetGfxType();
	if (type == nullptr)
		return 0;
	int width = 0;
	int height = 0;
	type->GetTextureSize(width, height);
	// A 64 x 32 picture gives 0x00200040. The 16-bit casts keep a negative width from spilling
	// into the height.
	return static_cast<uint16_t>(width) | static_cast<uint32_t>(static_cast<uint16_t>(height)) << 16;
}
