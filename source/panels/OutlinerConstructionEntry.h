// A province of the player's country raising a building, in the outliner with the building's name and the days
// until it stands; a click looks at the province.
#pragma once

#include "panels/OutlinerEntry.h"

class CBuildingConstruction;

class COutlinerConstructionEntry : public COutlinerEntry
{
public:
	COutlinerConstructionEntry(CViewContext& context, const CProvince& province);

	// The days follow the first building of the queue.
	void Update() override;
	int GetCategory() const override { return 9; }
	// The province, the completion date and the days left.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

	// The first building item of the province's queue; null for none.
	static const CBuildingConstruction* FindFirstBuilding(const CProvince& province);

private:
	int m_ProvinceId;
	int m_DaysLeft = 0;
};
