/*
 * Holds the one list in a function's static, created on first use, and passes it to the general
 * billboard drawing.
 */
#include "maprender/UnitStatusBillboardQueue.h"

#include "graphics/BillboardQueue.h"

std::vector<CBillboardEntity*>& GetUnitStatusBillboardQueue()
{
	static std::vector<CBillboardEntity*> queue;
	return queue;
}

void DrawUnitStatusBillboardQueue(CGraphics& graphics)
{
	DrawBillboardQueue(graphics, GetUnitStatusBillboardQueue());
}
