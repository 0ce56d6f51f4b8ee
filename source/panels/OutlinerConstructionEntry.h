// A province of the player's country raising a building, in the outliner with the building's name and the days
// until it stands; a click looks at the province.
#pragma once

#include "panels/OutlinerQueueEntry.h"

class CBuildingConstruction;

class COutlinerConstructionEntry : public COutlinerQueueEntry
{
public:
	COutlinerConstructionEntry(CViewContext& context, const CProvince& province);

	int GetCategory() const override { return 9; }
	// The province, the completion date and the days left.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;

	// The first building item of the province's queue; null for none.
	static const CBuildingConstruction* FindFirstBuilding(const CProvince& province);

protected:
	const CConstruction* FindItem(const CProvince& province) const override;
};
