// The ray from the eye through a point of the screen, along which the map finds what the mouse points at.
#pragma once

#include "core/Matrix.h"

class CCamera;

struct SPickRay
{
	// The point on the near plane under the screen point.
	SVector3 origin;
	// Unit length, away from the eye.
	SVector3 direction;
};

// The ray of a camera through the screen point (x, y) of a screen of that size in pixels, x to the
// right and y down from the top left corner.
SPickRay MakePickRay(const CCamera& camera, float x, float y, float screenWidth, float screenHeight);
