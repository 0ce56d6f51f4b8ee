// Routes over the provinces' borders: a greedy best-first search, estimated by the straight distance to the goal
// across the map's east-west wrap, for a unit under a path policy and for a country by land or by sea. Each thread
// keeps its own search tables, made the size of the province table on first use and kept for the next search.
#pragma once

#include "core/FixedPoint.h"
#include "core/List.h"

#include <cstdint>

class CCountry;
class CPathPolicy;
class CProvince;
class CProvinceTemplate;
class CUnit;

// A route for the unit from one province to another, as the policy allows. On success the route is appended to
// the path, from the first province after the start to the goal (nothing when start and goal are one). False,
// the path untouched, without a unit, start or goal, when the policy refuses the start, or when no route exists.
bool FindPath(const CPathPolicy& policy, const CUnit* unit, const CProvince* from, const CProvince* to, CList<int>& path);
// A route over provinces the country may enter: land only unless sea is allowed, never across impassable borders.
// The summed border costs of the route go to cost when one is given.
bool FindLandPathForCountry(const CCountry& country, const CProvince* from, const CProvince* to, CList<int>& path,
	bool allowSea, CFixedPoint* cost = nullptr);
// A route by sea: over sea zones that are no lakes to the goal; from land the way leads out to sea first.
bool FindSeaPathForCountry(const CProvince* from, const CProvince* to, CList<int>& path, CFixedPoint* cost = nullptr);

// The whole square root of n, rounded down by Newton's steps; n itself for n up to 1.
std::int64_t IntegerSquareRoot(std::int64_t n);
// 1.25 times the whole straight distance between the two centres, the east-west difference taken the short way
// round a map of that width (0: no wrap). 0 without both templates.
CFixedPoint GetPathEstimate(const CProvinceTemplate* from, const CProvinceTemplate* goal, int mapWidth);
