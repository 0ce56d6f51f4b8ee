/*
 * Reduces selected objects to a kind and an id by trying their runtime types in turn, those with
 * an id of their own first.
 */
#include "application/SelectionIds.h"

#include "map/MapSelection.h"
#include "map/Port.h"
#include "map/Province.h"
#include "script/Id.h"

SSelectedId GetSelectedId(const CTooltipSource& item)
{
	SSelectedId selected;
	selected.kind = item.GetSourceType();
	// An item that matches none of the casts keeps the default id, leaving its kind to compare.
	if (const auto* object = dynamic_cast<const CId*>(&item))
		selected.id = object->GetPair();
	else if (const auto* province = dynamic_cast<const CProvince*>(&item))
		selected.id = CIdPair(0, static_cast<uint32_t>(province->GetId()));
	else if (const auto* port = dynamic_cast<const CPort*>(&item))
		selected.id = CIdPair(0, static_cast<uint32_t>(port->GetProvinceId()));
	return selected;
}

std::vector<SSelectedId> GetSelectedIds(const CMapSelection& selection)
{
	std::vector<SSelectedId> ids;
	for (const CTooltipSource* item : selection)
		ids.push_back(GetSelectedId(*item));
	return ids;
}
