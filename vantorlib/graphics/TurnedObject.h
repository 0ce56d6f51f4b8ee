// Placement of 2D objects that turn about their corner: the progress bars and the scrolling sprites.
#pragma once

#include "core/Matrix.h"

class C2DObject;

// The world matrix with its upper 3 x 3 block turned about z by the angle first; the translation row stays.
SMatrix TurnedWorldMatrix(const SMatrix& world, float angle);
// Turns the screen point by the angle about the object's bottom-left corner, so that the object's unturned rectangle
// can test it; the results are whole pixels.
void TurnScreenPoint(const C2DObject& object, float angle, float& x, float& y);
