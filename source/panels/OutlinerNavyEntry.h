// A navy of the player's country in the outliner, its ships' strength as a plain number; its tooltip names the
// commander, where it lies and where it sails.
#pragma once

#include "panels/OutlinerUnitEntry.h"

class COutlinerNavyEntry : public COutlinerUnitEntry
{
public:
	// The figure shows the ship count until the first update.
	COutlinerNavyEntry(CViewContext& context, CUnit& navy);

	int GetCategory() const override { return 12; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
};
