/*
 * Draws the vertex buffer as one strip, or nothing below three vertices.
 */
#include "graphics/TriangleStrip.h"

#include "graphics/RenderDevice.h"

void CTriangleStrip::Draw(CRenderDevice& device) const
{
	if (GetVertexBuffer() == nullptr || GetVertexCount() < 3)
		return;
	Bind(device);
	device.DrawPrimitive(PRIMITIVE_TRIANGLESTRIP, 0, GetVertexCount() - 2u);
}
