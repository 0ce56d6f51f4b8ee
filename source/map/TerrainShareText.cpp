/*
 * Builds the tooltip text by fetching a province's share of each kind of ground and turning each
 * into a coloured percentage line.
 */
#include "map/TerrainShareText.h"

#include "map/Province.h"
#include "map/Terrain.h"
#include "map/TerrainCategory.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

#include <vector>

std::string CTerrainShareText::GetShareColour(CFixedPoint share)
{
	// Both comparisons are strict, so a share of exactly 0.400 is yellow.
	return share > CFixedPoint::FromRaw(400) ? "\xA7G" : share > CFixedPoint::FromRaw(100) ? "\xA7Y" : "\xA7g";
}

std::string CTerrainShareText::GetLines(const CProvince& province)
{
	std::vector<CProvince::STerrainKindShare> shares;
	province.GetTerrainKindShares(shares);
	std::string text;
	for (const CProvince::STerrainKindShare& kind : shares)
	{
		const CTerrainCategory* category = kind.terrain->GetCategory();
		// Without a category the terrain's own localised name stands in.
		const std::string name = category != nullptr ? category->GetDisplayName() : LocaliseKey(kind.terrain->GetName());
		text += name + ": " + GetShareColour(kind.share) + FixedPointToDisplayString(kind.share * CFixedPoint(100), 1) + "\xA7W%\n";
	}
	return text;
}
