// The pixel cells of a straight line between two points, for cost lines and picking on the map.
#pragma once

#include <vector>

// One cell of a rasterised line.
struct SLineCell
{
	int x = 0;
	int y = 0;

	bool operator==(const SLineCell&) const = default;
};

// Replaces the cells with those of the line from (x0, y0) to (x1, y1) by Bresenham's rule, both ends
// included, walked along the major axis from the end with the smaller coordinate on it, at most
// maxCount of them; returns their number. The line and its reverse give the same cells.
int RasterizeLine(int x0, int y0, int x1, int y1, std::vector<SLineCell>& cells, int maxCount);
