// The terrain lines of a province's tooltips, on the map and in its panel: one line a kind of ground with its share
// of the province, coloured by how much it covers.
#pragma once

#include "core/FixedPoint.h"

#include <string>

class CProvince;

class CTerrainShareText
{
public:
	// The colour markup of a share: green above 0.400, yellow above 0.100, else grey.
	static std::string GetShareColour(CFixedPoint share);
	// "Kind: share%" a line, the kinds of ground from the largest share down; empty for sea.
	static std::string GetLines(const CProvince& province);
};
