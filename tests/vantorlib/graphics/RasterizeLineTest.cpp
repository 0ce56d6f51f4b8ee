/*
 * Pins the cells RasterizeLine returns for a line, their order, its limit on their number and that
 * swapping the ends changes nothing.
 */
#include <gtest/gtest.h>

#include "graphics/RasterizeLine.h"

#include <vector>

TEST(RasterizeLine, WalksTheMajorAxisFromItsSmallerEndWithBothEnds)
{
	std::vector<SLineCell> cells;
	// x is the longer axis, so each x from 0 to 4 gets one cell; at x = 2 the line is at y = 0.5
	// and the tie stays at 0.
	EXPECT_EQ(RasterizeLine(4, 1, 0, 0, cells, 100), 5);
	EXPECT_EQ(cells, (std::vector<SLineCell>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}));
	// The same vector is passed again and holds only the new cells afterwards, so a call replaces
	// what was there.
	EXPECT_EQ(RasterizeLine(2, 5, 2, 2, cells, 100), 4);
	EXPECT_EQ(cells, (std::vector<SLineCell>{{2, 2}, {2, 3}, {2, 4}, {2, 5}}));
	EXPECT_EQ(RasterizeLine(3, 3, 3, 3, cells, 100), 1);
	// The whole line has ten cells; the limit of 4 keeps the first four, up to (3, 3).
	EXPECT_EQ(RasterizeLine(0, 0, 9, 9, cells, 4), 4);
	EXPECT_EQ(cells.back(), (SLineCell{3, 3}));
}

// Both provinces of a border see the same pixels on the line between their centres.
TEST(RasterizeLine, GivesTheSameCellsBothWays)
{
	const int ends[][4] = {{0, 0, 7, 3}, {5, -2, -6, 9}, {1, 8, 13, 2}, {-3, -3, 4, 11}};
	for (const auto& e : ends)
	{
		std::vector<SLineCell> forward;
		std::vector<SLineCell> backward;
		RasterizeLine(e[0], e[1], e[2], e[3], forward, 1000);
		RasterizeLine(e[2], e[3], e[0], e[1], backward, 1000);
		EXPECT_EQ(forward, backward) << e[0] << "," << e[1] << " - " << e[2] << "," << e[3];
	}
}
