/*
 * Turns a world matrix, and the screen points tested against it, by an angle about z.
 */
#include "graphics/TurnedObject.h"

#include <cmath>
#include <cstdint>

#include "graphics/2DObject.h"

SMatrix TurnedWorldMatrix(const SMatrix& world, float angle)
{
	SMatrix rotation;
	RotationZ(rotation, angle);
	return MatrixMultiply(rotation, world);
}

void TurnScreenPoint(const C2DObject& object, float angle, float& x, float& y)
{
	float cornerX = 0.0f;
	float cornerY = 0.0f;
	object.GetScreenPosition(cornerX, cornerY);
	const int x0 = static_cast<int>(cornerX);
	// The high 16 bits of the size are the height, which leads from the corner to the bottom edge.
	const int bottom = static_cast<int>(cornerY) + static_cast<int>(object.GetSize() >> 16);
	const float dx = x - static_cast<float>(x0);
	const float dy = y - static_cast<float>(bottom);
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	// With a quarter turn, a point 10 right of the corner lands 10 below it.
	x = static_cast<float>(static_cast<int16_t>(x0 + static_cast<int>(c * dx - s * dy)));
	y = static_cast<float>(static_cast<int16_t>(bottom + static_cast<int>(c * dy + s * dx)));
}
