// Vector arithmetic of the 3D layer beyond the matrix helpers: curves through points.
#pragma once

#include "core/Matrix.h"

// One coordinate of the Catmull-Rom spline between p1 (t = 0) and p2 (t = 1), shaped by the neighbours p0 and p3.
float CatmullRom(float p0, float p1, float p2, float p3, float t);

// The Catmull-Rom spline between p1 (t = 0) and p2 (t = 1), with p0 and p3 as the neighbours that shape it.
SVector3 CatmullRom(const SVector3& p0, const SVector3& p1, const SVector3& p2, const SVector3& p3, float t);
