// One border of a province: to which neighbour, of which kind, through which sea zone, at what cost and where it is crossed.
#pragma once

#include "core/FixedPoint.h"
#include "map/Point.h"

struct CAdjacency
{
	enum EKind
	{
		KIND_ORDINARY = 0,
		KIND_SEA_CROSSING = 1,
		KIND_RIVER = 2,
		KIND_IMPASSABLE = 3,
	};

	int kind = KIND_ORDINARY;
	int neighbour = 0;
	// The province a crossing passes, such as a strait's sea zone; 0 when none.
	int through = 0;
	// Movement cost of going to the neighbour.
	CFixedPoint cost;
	// The pixel where the border is crossed; x = -1 when there is none.
	CPoint crossing{-1, -1};
};
