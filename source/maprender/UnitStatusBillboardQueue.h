// The unit status squares waiting to be drawn: one queue for every unit status billboard type, filled while the scene
// pass renders their entities.
#pragma once

#include <vector>

class CBillboardEntity;
class CGraphics;

std::vector<CBillboardEntity*>& GetUnitStatusBillboardQueue();

// Draws the queued squares once, in queue order, each run of one type in one batch of that type's effect, and empties
// the queue.
void DrawUnitStatusBillboardQueue(CGraphics& graphics);
