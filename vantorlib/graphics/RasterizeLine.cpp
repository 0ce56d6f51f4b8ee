/*
 * Walks a line in integer arithmetic, first turning it into a shallow one running left to right
 * and turning steep cells back as they are stored.
 */
#include "graphics/RasterizeLine.h"

#include <cstdlib>
#include <utility>

int RasterizeLine(int x0, int y0, int x1, int y1, std::vector<SLineCell>& cells, int maxCount)
{
	cells.clear();
	const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
	if (steep)
	{
		std::swap(x0, y0);
		std::swap(x1, y1);
	}
	if (x0 > x1)
	{
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	const int dx = x1 - x0;
	const int dy = std::abs(y1 - y0);
	const int step = y0 < y1 ? 1 : -1;
	// For (0,0) to (3,1) the error runs 1, 0, -1, so y steps up after x = 1.
	int error = dx / 2;
	int y = y0;
	for (int x = x0; x <= x1 && static_cast<int>(cells.size()) < maxCount; ++x)
	{
		cells.push_back(steep ? SLineCell{y, x} : SLineCell{x, y});
		error -= dy;
		if (error < 0)
		{
			y += step;
			error += dx;
		}
	}
	return static_cast<int>(cells.size());
}
