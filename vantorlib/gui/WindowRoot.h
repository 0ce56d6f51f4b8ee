// The render node a window hangs its children under: it draws nothing, and is under the pointer over its own rectangle.
#pragma once

#include "core/Mouse.h"
#include "graphics/2DObject.h"

class CWindowRoot : public C2DObject
{
public:
	using C2DObject::C2DObject;

	// The rectangle the pick finds the node in, from its place.
	void SetHitSize(SPoint size);
};
