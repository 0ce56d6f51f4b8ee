// Texts drawn in the 3D scene facing the camera: floating map texts and billboard labels.
#pragma once

#include <string>

#include "core/Matrix.h"

class CFont;
class CGraphics;

// The camera's up and right directions in the world, from the view matrix of the pass (its normalised second
// and first columns).
void GetCameraAxes(const CGraphics& graphics, SVector3& up, SVector3& right);

// Draws the text with the font's 3D text drawing at the position, facing the camera, with depth writes off and the
// depth test as asked; both depth states are put back afterwards.
void DrawWorldText(CGraphics& graphics, CFont& font, const std::string& text, int alignment, const SVector3& position, float size, float alpha,
	bool depthTest);
