/*
 * Names the first building in the province's queue and shows the time it still needs. The
 * constructor writes the name once, while the tooltip looks the item up again whenever it is asked
 * for.
 */
#include "panels/OutlinerConstructionEntry.h"

#include "core/StringUtils.h"
#include "map/BuildingConstruction.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/Localise.h"

COutlinerConstructionEntry::COutlinerConstructionEntry(CViewContext& context, const CProvince& province)
	: COutlinerQueueEntry(context, "outliner_standard_entry", province)
{
	const CBuildingConstruction* item = FindFirstBuilding(province);
	// With no building queued, the window's own texts stay untouched.
	if (item == nullptr)
		return;
	SetChildText("entry_text", item->GetBuilding() != nullptr ? item->GetBuilding()->GetLocalisedName() : std::string());
	ShowDaysLeft(*item);
}

const CBuildingConstruction* COutlinerConstructionEntry::FindFirstBuilding(const CProvince& province)
{
	// Queue order decides; military items ahead of the building are skipped.
	for (const auto& item : province.GetConstructions())
		if (item->IsBuilding())
			return dynamic_cast<const CBuildingConstruction*>(item.get());
	return nullptr;
}

const CConstruction* COutlinerConstructionEntry::FindItem(const CProvince& province) const
{
	return FindFirstBuilding(province);
}

CTooltipInfo COutlinerConstructionEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CProvince* province = nullptr;
	const CConstruction* item = FindCurrentItem(province);
	if (item == nullptr)
		return info;
	// The bracket follows the date directly: with 12 days left, the second line is the date, then
	// "(12 ", the localised word and ")".
	info.text = province->GetName() + "\n" + item->GetEndDate().ToString() + "(" + IntToString(GetDaysUntil(item->GetEndDate())) + " " +
		Localise("DAYS") + ")";
	return info;
}
