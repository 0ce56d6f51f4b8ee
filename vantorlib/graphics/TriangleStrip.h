// A triangle strip made from a point list (the map's flags, the panel entity), drawn by its keeper.
#pragma once

#include "graphics/PointListBuffer.h"

class CTriangleStrip : public CPointListBuffer
{
public:
	// One strip of vertex count - 2 triangles.
	void Draw(CRenderDevice& device) const;
};
