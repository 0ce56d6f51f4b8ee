/*
 * Serves land and naval recruitment alike: m_Navy, fixed at construction, picks the window type,
 * the tooltip key and the category. Text, days and tooltip all rest on the first military item of
 * the province's queue.
 */
#include "panels/OutlinerBuildArmyEntry.h"

#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"

COutlinerBuildArmyEntry::COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province)
	: COutlinerBuildArmyEntry(context, province, false)
{
}

COutlinerBuildArmyEntry::COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province, bool navy)
	: COutlinerQueueEntry(context, navy ? "outliner_buildnavy_entry" : "outliner_buildarmy_entry", province)
	, m_Navy(navy)
{
	SetChildText("entry_text", province.GetName());
	// Stays as the text when the queue holds no military item.
	SetChildText("info_text", "0d");
	if (const CMilitaryConstruction* item = FindFirstMilitary(province))
		ShowDaysLeft(*item);
}

const CMilitaryConstruction* COutlinerBuildArmyEntry::FindFirstMilitary(const CProvince& province)
{
	// Whether the item is naval is not asked here; COutliner::Collect files the province under 7
	// or 8 by this same first item.
	for (const auto& item : province.GetConstructions())
		if (item->IsMilitary())
			return dynamic_cast<const CMilitaryConstruction*>(item.get());
	return nullptr;
}

const CConstruction* COutlinerBuildArmyEntry::FindItem(const CProvince& province) const
{
	return FindFirstMilitary(province);
}

CTooltipInfo COutlinerBuildArmyEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CProvince* province = nullptr;
	const auto* item = dynamic_cast<const CMilitaryConstruction*>(FindCurrentItem(province));
	if (item == nullptr)
		return info;
	const std::string type = item->GetBrigade() != nullptr ? item->GetBrigade()->GetLocalisedName() : std::string();
	// The item's own province goes first; the one handed back by the lookup is the fallback.
	const CProvince* where = item->GetProvince() != nullptr ? item->GetProvince() : province;
	info.text = Localise2(m_Navy ? "OL_BUILD_NAVY" : "OL_BUILD_ARMY", "TYPE", type, "PROV", where->GetName());
	return info;
}
