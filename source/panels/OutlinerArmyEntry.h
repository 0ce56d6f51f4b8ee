// An army or a garrison of the player's country in the outliner, with its marching mark; its tooltip names the
// commander, where it stands and goes, and whether it lacks supply or suffers attrition.
#pragma once

#include "panels/OutlinerUnitEntry.h"

class COutlinerArmyEntry : public COutlinerUnitEntry
{
public:
	COutlinerArmyEntry(CViewContext& context, CUnit& army);

	// 2 for a garrison, else 11 (also once the army is gone).
	int GetCategory() const override;
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
};
