/*
 * Turns the non-zero pixels of a tree picture into trees, scaling picture positions to map
 * positions. One scan computes each tree with its footprint and hands both to a visitor: one
 * visitor collects the trees, the other overwrites the terrain under them, so both work from the
 * same trees in the same order.
 */
#include "map/TreePlacement.h"

#include "core/Random.h"
#include "map/Map.h"
#include "map/MapBitmap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float TREE_DEGREES_TO_RADIANS = 0.017453292f;

struct STreeFootprint
{
	float minX = 0.0f;
	float minZ = 0.0f;
	float maxX = 0.0f;
	float maxZ = 0.0f;
};
}

template <class TVisit>
void CTreePlacement::ForEachTree(const CMap& map, const CMapBitmap& trees, TVisit visit)
{
	const int width = map.GetWidth();
	const int height = map.GetHeight();
	// Guards the divisions below and keeps the clamps' upper bounds from going negative.
	if (trees.GetWidth() <= 0 || trees.GetHeight() <= 0 || width <= 0 || height <= 0)
		return;
	const float sx = static_cast<float>(width) / static_cast<float>(trees.GetWidth());
	const float sz = static_cast<float>(height) / static_cast<float>(trees.GetHeight());
	const int cellWidth = std::max(1, width / CELLS_PER_SIDE);
	const int cellHeight = std::max(1, height / CELLS_PER_SIDE);
	CRandom random;
	random.seed = SEED;
	// Counts rows in scan order, so the stagger starts from the last row: with 4 rows, row 3 stays
	// in place and row 2 is shifted.
	int scanned = 0;
	for (int row = trees.GetHeight() - 1; row >= 0; --row, ++scanned)
		for (int column = 0; column < trees.GetWidth(); ++column)
		{
			const int value = trees.GetIndexAt(column, row);
			if (value == 0)
				continue;
			STreeInstance tree;
			tree.type = value - 1;
			tree.x = static_cast<float>(column) * sx;
			tree.z = static_cast<float>(row) * sz;
			// The cell size is rounded down, so the last pixels can fall past the eighth cell: on
			// a map 100 wide a cell is 12, and x 99 gives 8, held to 7.
			const int cx = std::min(static_cast<int>(tree.x) / cellWidth, CELLS_PER_SIDE - 1);
			const int cz = std::min(static_cast<int>(tree.z) / cellHeight, CELLS_PER_SIDE - 1);
			tree.cell = cx + CELLS_PER_SIDE * cz;
			if (scanned % 2 == 1)
				tree.x += sx / 2.0f;
			tree.y = map.GetTerrainHeight(tree.x, tree.z);
			// One draw a tree, in scan order: an added, dropped or reordered draw changes how
			// later trees are turned.
			tree.rotation = static_cast<float>(random.GetNext() % 360) * TREE_DEGREES_TO_RADIANS;
			const auto clampX = [&](float x) { return std::clamp(x, 0.0f, static_cast<float>(width - 1)); };
			const auto clampZ = [&](float z) { return std::clamp(z, 0.0f, static_cast<float>(height - 1)); };
			const STreeFootprint footprint{clampX(tree.x - sx / 2.0f), clampZ(tree.z - sz / 2.0f), clampX(tree.x + sx / 2.0f),
				clampZ(tree.z + sz / 2.0f)};
			const float h00 = map.GetTerrainHeight(footprint.minX, footprint.minZ);
			const float h10 = map.GetTerrainHeight(footprint.maxX, footprint.minZ);
			const float h01 = map.GetTerrainHeight(footprint.minX, footprint.maxZ);
			const float h11 = map.GetTerrainHeight(footprint.maxX, footprint.maxZ);
			// The mean rise along the two edges: rises of 2 and 4 with sx 2 give 6 / 4 = 1.5.
			tree.slopeX = ((h11 - h01) + (h10 - h00)) / (2.0f * sx);
			tree.slopeZ = ((h01 - h00) + (h11 - h10)) / (2.0f * sz);
			visit(tree, footprint);
		}
}

std::vector<STreeInstance> CTreePlacement::PlaceTrees(const CMap& map, const CMapBitmap& trees)
{
	std::vector<STreeInstance> placed;
	ForEachTree(map, trees, [&](const STreeInstance& tree, const STreeFootprint&) { placed.push_back(tree); });
	return placed;
}

void CTreePlacement::StampForests(CMap& map, const CMapBitmap& trees)
{
	const int forest = map.FindTerrainIndex("forest");
	const int woods = map.FindTerrainIndex("woods");
	ForEachTree(map, trees, [&](const STreeInstance& tree, const STreeFootprint& footprint) {
		// Picture values 1, 4 and 7 are types 0, 3 and 6 and give forest; a negative terrain index
		// leaves the ground as it was.
		const int terrain = tree.type % 3 == 0 ? forest : woods;
		if (terrain < 0)
			return;
		for (int z = static_cast<int>(footprint.minZ); static_cast<float>(z) < footprint.maxZ; z += 2)
			for (int x = static_cast<int>(footprint.minX); static_cast<float>(x) < footprint.maxX; ++x)
				map.SetTerrainIndexAt(CPoint{x, z}, terrain);
	});
}

void CTreePlacement::StampForests(CMap& map)
{
	if (const std::unique_ptr<CMapBitmap> trees = map.LoadTreeBitmap())
		StampForests(map, *trees);
}
