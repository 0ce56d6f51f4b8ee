/*
 * Evaluates the spline as a cubic in t, each coordinate by itself.
 */
#include "graphics/VectorMaths.h"

float CatmullRom(float p0, float p1, float p2, float p3, float t)
{
	const float t2 = t * t;
	const float t3 = t2 * t;
	// At t = 1 the p0, p1 and p3 terms cancel, leaving p2.
	return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

SVector3 CatmullRom(const SVector3& p0, const SVector3& p1, const SVector3& p2, const SVector3& p3, float t)
{
	return SVector3{CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t), CatmullRom(p0.z, p1.z, p2.z, p3.z, t)};
}
