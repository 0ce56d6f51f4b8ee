// The shadows the map's fixed models cast in a still view, drawn once into a layer against a copy of the frame's
// depth, then laid into each frame by one pass that darkens the frame by the layer wherever a shadow lies nearer than
// what the frame holds there, and writes the shadow's depth: what the shadows' own draws do, for a pass in place of
// every model's pressed geometry (on a software rasteriser, pressing a few hundred town and fort models onto the
// ground costs a fifth of a frame). The layer is drawn before any other shadow falls on the frame's ground, so
// that the copy holds the ground alone, and laid after the animated models' shadows, as the fixed ones are drawn.
//
// A view is laid only once it is seen a second time in a row: the camera, the light, the shadow effect, the ground, the
// target and every model's type and placing the same. A moving camera, a model that moves, or a ground drawn otherwise
// (trees or terrain switched off or on) draws the shadows as before.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/Matrix.h"
#include "graphics/ViewLayer.h"

class CObjectType;
class CShaderEffect;

class CShadowLayer : public CViewLayer
{
public:
	// A model casting a shadow: its type and its world matrix.
	using SCaster = std::pair<CObjectType*, SMatrix>;

	explicit CShadowLayer(CGraphics& graphics);

	// Whether the layer holds the casters' shadows for the current target and may be laid, drawing it by draw when
	// the view is new to it; false when the view is not yet still or the layer cannot serve, and the caller draws the
	// shadows itself. The layer is drawn against the frame's depth as it stands, which holds the ground of the number
	// given (CGraphics::SetShadowGround).
	bool Prepare(const std::vector<SCaster>& casters, const SMatrix& viewProjection, const SVector3& light, const CShaderEffect* effect,
		uint64_t ground, const std::function<void()>& draw);
	// Darkens the current target by the prepared shadows.
	using CViewLayer::Lay;
};
