// A supply area in the outliner: its main province (in yellow when another country holds it) and how full its
// stock is; the tooltip weighs production against the armies' needs. A click selects the main province.
#pragma once

#include "panels/OutlinerEntry.h"

class CArea;

class COutlinerSupplyAreaEntry : public COutlinerEntry
{
public:
	COutlinerSupplyAreaEntry(CViewContext& context, const CArea& area);

	void Update() override;
	int GetCategory() const override { return 6; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	// The main province the area is known by.
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_MainProvinceId)); }
	void OnClick() override;

	// The province that names the area: its centre, else its first province; 0 for none.
	static int GetMainProvinceId(const CArea& area);
	// The stock as a whole percentage of the capacity; 0 without capacity.
	static int GetFillPercent(const CArea& area);

private:
	// The area of the main province now; null when it has none.
	const CArea* FindArea() const;
	std::string MakeAreaText(const CArea& area) const;

	int m_MainProvinceId;
};
