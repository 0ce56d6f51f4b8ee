// One border of a province template: the neighbour it leads to and how it is crossed.
#pragma once

struct CAdjacency
{
	// 0 ordinary border, 1 sea crossing, 2 river crossing, 3 impassable.
	int kind = 0;
	int neighbour = 0;
	// The province a crossing passes (a strait's sea zone); 0 when none.
	int through = 0;
};
