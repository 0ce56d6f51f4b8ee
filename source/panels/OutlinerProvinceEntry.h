// A city of the player's country in the outliner: its name, the flag of the country that occupies it and a mark
// while it is besieged; a click looks at it on the map.
#pragma once

#include "country/CountryTag.h"
#include "panels/OutlinerEntry.h"

class COutlinerProvinceEntry : public COutlinerEntry
{
public:
	COutlinerProvinceEntry(CViewContext& context, const CProvince& province);

	// While the row shows: the occupier's flag and the siege mark follow the province.
	void Update() override;
	int GetCategory() const override { return 1; }
	// Nothing for the siege mark; the occupier for the flag of an occupied city; else culture, manpower and taxes.
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;
	void OnShown() override;

private:
	int m_ProvinceId;
	CCountryTag m_ShownController;
};
