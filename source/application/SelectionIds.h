// What the selection holds by id rather than by address: a frame compares the selection with the one it showed
// before, and a unit the game deleted in between may have left its address to another unit.
#pragma once

#include "core/IdPair.h"

#include <vector>

class CMapSelection;
class CTooltipSource;

struct SSelectedId
{
	// The object's kind (CTooltipSource::ESourceType).
	int kind = 0;
	// A unit's id; a province's or a port's province number as {0, number}.
	CIdPair id;

	friend constexpr bool operator==(const SSelectedId&, const SSelectedId&) = default;
};

SSelectedId GetSelectedId(const CTooltipSource& item);
// The ids of the selection's objects in its order.
std::vector<SSelectedId> GetSelectedIds(const CMapSelection& selection);
