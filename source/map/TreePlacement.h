// Where the trees of the map's tree picture stand, and the forest and woods they stamp into the terrain picture
// under them: the stamping runs on every machine, with or without graphics, since battles read that terrain.
#pragma once

#include <cstdint>
#include <vector>

class CMap;
class CMapBitmap;

// One tree: where it stands, how it is turned and how the ground under it slopes.
struct STreeInstance
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	float rotation = 0.0f;
	float slopeX = 0.0f;
	float slopeZ = 0.0f;
	int type = 0;
	// cx + 8 cz of the 8 x 8 cells the map is cut into.
	int cell = 0;
};

class CTreePlacement
{
public:
	static constexpr std::uint32_t SEED = 4321;
	static constexpr int CELLS_PER_SIDE = 8;

	// The trees of the picture on the map, in scan order: rows from the last to the first, every other row
	// staggered by half a tree, each turned by its own draw of a generator seeded with SEED.
	static std::vector<STreeInstance> PlaceTrees(const CMap& map, const CMapBitmap& trees);
	// Writes "forest" under trees of types 0, 3, 6, ... and "woods" under the others, over each tree's footprint.
	static void StampForests(CMap& map, const CMapBitmap& trees);
	// Both with the tree picture the map names; nothing when it names none.
	static void StampForests(CMap& map);

private:
	// The tree picture's trees with their footprints (min x, min z, max x, max z, clamped into the map).
	template <class TVisit>
	static void ForEachTree(const CMap& map, const CMapBitmap& trees, TVisit visit);
};
