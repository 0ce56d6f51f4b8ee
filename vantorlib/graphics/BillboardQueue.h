// The billboards the scene pass draws: one queue for every billboard type, filled while the pass renders its
// entities and emptied by each draw.
#pragma once

#include <vector>

class CBillboardEntity;
class CGraphics;

std::vector<CBillboardEntity*>& GetBillboardQueue();

// Draws the squares of the queued billboards, each run of one type begun and ended by that type, then their labels,
// and empties the queue.
void DrawBillboardQueue(CGraphics& graphics, std::vector<CBillboardEntity*>& queue);
