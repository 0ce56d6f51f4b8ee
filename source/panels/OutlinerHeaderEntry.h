// The title row of one outliner category, above that category's rows; it neither clicks nor has a tooltip.
#pragma once

#include "panels/OutlinerEntry.h"

class COutlinerHeaderEntry : public COutlinerEntry
{
public:
	COutlinerHeaderEntry(CViewContext& context, int category);

	void Update() override {}
	int GetCategory() const override { return 0; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	// The category the header titles.
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_Category)); }

private:
	int m_Category;
};
