// A province of the player's country raising a regiment, in the outliner with the days until it is ready; a click
// looks at the province.
#pragma once

#include "panels/OutlinerEntry.h"

class CMilitaryConstruction;

class COutlinerBuildArmyEntry : public COutlinerEntry
{
public:
	COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province);

	// The days follow the first military item of the queue.
	void Update() override;
	int GetCategory() const override { return m_Navy ? 8 : 7; }
	// The unit type and the province of the first military item.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

	// The first military item of the province's queue; null for none.
	static const CMilitaryConstruction* FindFirstMilitary(const CProvince& province);

protected:
	// A ship being built: the navy's window type and category.
	COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province, bool navy);

private:
	int m_ProvinceId;
	int m_DaysLeft = 0;
	bool m_Navy;
};
