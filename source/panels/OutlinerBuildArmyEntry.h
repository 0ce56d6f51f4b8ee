// A province of the player's country raising a regiment, in the outliner with the days until it is ready; a click
// looks at the province.
#pragma once

#include "panels/OutlinerQueueEntry.h"

class CMilitaryConstruction;

class COutlinerBuildArmyEntry : public COutlinerQueueEntry
{
public:
	COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province);

	int GetCategory() const override { return m_Navy ? 8 : 7; }
	// The unit type and the province of the first military item.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;

	// The first military item of the province's queue; null for none.
	static const CMilitaryConstruction* FindFirstMilitary(const CProvince& province);

protected:
	// A ship being built: the navy's window type and category.
	COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province, bool navy);
	const CConstruction* FindItem(const CProvince& province) const override;

private:
	bool m_Navy;
};
