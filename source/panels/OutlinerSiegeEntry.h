// A siege in the outliner: the province and how far the siege has come, green for a siege the player's units lay,
// yellow while it stalls; the tooltip tells the walls' state. A click selects the player's besieging unit.
#pragma once

#include "panels/OutlinerEntry.h"

class COutlinerSiegeEntry : public COutlinerEntry
{
public:
	COutlinerSiegeEntry(CViewContext& context, const CProvince& province);

	// While the siege runs the figure follows its progress; after it the last text stays.
	void Update() override;
	int GetCategory() const override { return m_Enemy ? 4 : 3; }
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	bool OwnsElement(const CGuiObject& element) const override;
	CIdPair GetKey() const override { return CIdPair(0, static_cast<uint32_t>(m_ProvinceId)); }
	void OnClick() override;

	// The progress as a percentage of the surrender mark: ">" after a breach, the base colour or yellow while the
	// besiegers are too few, no decimals.
	static std::string FormatProgress(int progress, int surrender, bool breached, bool stalled, const char* baseColour);
	// The key of the walls' state at the progress: "SV_SIEGETOWN_DAMAGE1" at 0, up to 4 from 30 % of the mark.
	static const char* GetDamageKey(int progress, int surrender);

protected:
	// The enemy's siege of the player's land: red, and a click looks at the province.
	COutlinerSiegeEntry(CViewContext& context, const CProvince& province, bool enemy);

private:
	void WriteProgress(const CProvince& province);

	int m_ProvinceId;
	int m_Progress;
	bool m_Enemy;
};
