// A land battle of the player's units in the outliner: the province and our strength against theirs; a click selects
// the player's unit in the battle and looks at it.
#pragma once

#include "panels/OutlinerEntry.h"

class CCombat;
class CUnitList;

class COutlinerCombatEntry : public COutlinerEntry
{
public:
	COutlinerCombatEntry(CViewContext& context, const CProvince& province);

	// While the battle lasts the figures follow its sides.
	void Update() override;
	int GetCategory() const override { return m_Naval ? 10 : 5; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

	// The men of the side (naval: the ships' summed strength of its navies).
	static int GetSideStrength(const CUnitList& units, bool naval);
	// " §G", our figure, "§W - §R", theirs, "§W"; land figures abbreviated without decimals.
	static std::string FormatComparison(int ours, int theirs, bool naval);

protected:
	COutlinerCombatEntry(CViewContext& context, const CProvince& province, bool naval);

private:
	void WriteComparison();

	int m_ProvinceId;
	bool m_Naval;
	bool m_WeAttack = false;
	int m_AttackerValue = 0;
	int m_DefenderValue = 0;
};
