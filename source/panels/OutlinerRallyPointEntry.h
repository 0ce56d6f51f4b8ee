// A rally point of the player's country in the outliner: its province, and "M" when new units merge there; a click
// selects the province and looks at it.
#pragma once

#include "panels/OutlinerEntry.h"

class CRallyPoint;

class COutlinerRallyPointEntry : public COutlinerEntry
{
public:
	COutlinerRallyPointEntry(CViewContext& context, const CRallyPoint& point);

	// While the row shows, its texts follow the rally point.
	void Update() override;
	// 14 for armies, 15 for navies.
	int GetCategory() const override { return m_Naval ? 15 : 14; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

private:
	// The player's rally point of this row; null once it is gone.
	const CRallyPoint* FindRallyPoint() const;

	int m_ProvinceId;
	bool m_Naval;
};
