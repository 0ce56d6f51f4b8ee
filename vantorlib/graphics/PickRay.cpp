/*
 * Turns a screen point into a world ray by carrying two points of different depth back through the
 * inverse of view times projection and joining them.
 */
#include "graphics/PickRay.h"

#include "graphics/Camera.h"

#include <cmath>

SPickRay MakePickRay(const CCamera& camera, float x, float y, float screenWidth, float screenHeight)
{
	// Maps pixels to -1 .. 1 and flips y: on a 1024 by 768 screen (512, 0) becomes (0, 1). The
	// screen size must not be zero.
	const float ndcX = 2.0f * x / screenWidth - 1.0f;
	const float ndcY = 1.0f - 2.0f * y / screenHeight;
	const SVector3 screenPoints[2] = {{ndcX, ndcY, 0.0f}, {ndcX, ndcY, 1.0f}};
	SVector3 world[2];
	TransformByInverse(MatrixMultiply(camera.GetViewMatrix(), camera.GetProjectionMatrix()), screenPoints, world, 2);
	SVector3 direction{world[1].x - world[0].x, world[1].y - world[0].y, world[1].z - world[0].z};
	const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
	// Coinciding points keep a zero direction instead of dividing by zero.
	if (length > 0.0f)
		direction = {direction.x / length, direction.y / length, direction.z / length};
	return {world[0], direction};
}
