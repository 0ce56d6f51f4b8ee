/*
 * Draws text in the scene turned to the camera, by handing the font the up and right axes that
 * GetCameraAxes takes from the pass's view matrix, between a save and a restore of the two depth
 * states.
 */
#include "graphics/WorldText.h"

#include <cmath>

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"

namespace
{
	// The flags the 3D text drawing of fonts takes for texts in the scene.
	constexpr int WORLD_TEXT_FLAGS = 320;

	// A column of zeros comes back unchanged, which avoids a division by zero; a scaled one such
	// as (0, 2, 0) gives (0, 1, 0).
	SVector3 ViewColumnDirection(const SMatrix& matrix, int column)
	{
		const SVector3 v{matrix.m[0][column], matrix.m[1][column], matrix.m[2][column]};
		const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
		return length > 0.0f ? SVector3{v.x / length, v.y / length, v.z / length} : v;
	}
}

void GetCameraAxes(const CGraphics& graphics, SVector3& up, SVector3& right)
{
	SMatrix view;
	SMatrix projection;
	graphics.GetPassTransforms(view, projection);
	up = ViewColumnDirection(view, 1);
	right = ViewColumnDirection(view, 0);
}

void DrawWorldText(CGraphics& graphics, CFont& font, const std::string& text, int alignment, const SVector3& position, float size, float alpha,
	bool depthTest)
{
	CRenderDevice* device = graphics.GetDevice();
	if (device == nullptr)
		return;
	SVector3 up;
	SVector3 right;
	GetCameraAxes(graphics, up, right);
	// Both are read before either is set, so the restore below puts back what the scene had.
	const uint32_t depthWrites = device->GetRenderState(RS_ZWRITEENABLE);
	const uint32_t depth = device->GetRenderState(RS_ZENABLE);
	device->SetRenderState(RS_ZWRITEENABLE, 0);
	device->SetRenderState(RS_ZENABLE, depthTest ? 1 : 0);
	font.DrawInWorld(text, alignment, WORLD_TEXT_FLAGS, position, up, right, size, alpha);
	device->SetRenderState(RS_ZWRITEENABLE, depthWrites);
	device->SetRenderState(RS_ZENABLE, depth);
}
