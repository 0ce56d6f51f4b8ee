#include "panels/OutlinerConstructionEntry.h"

#include "core/StringUtils.h"
#include "map/BuildingConstruction.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/Localise.h"

COutlinerConstructionEntry::COutlinerConstructionEntry(CViewContext& context, const CProvince& province)
	: COutlinerEntry(context, "outliner_standard_entry", true)
	, m_ProvinceId(province.GetId())
{
	const CBuildingConstruction* item = FindFirstBuilding(province);
	if (item == nullptr)
		return;
	m_DaysLeft = GetDaysUntil(item->GetEndDate());
	SetChildText("entry_text", item->GetBuilding() != nullptr ? item->GetBuilding()->GetLocalisedName() : std::string());
	SetChildText("info_text", IntToString(m_DaysLeft) + "d");
}

const CBuildingConstruction* COutlinerConstructionEntry::FindFirstBuilding(const CProvince& province)
{
	for (const auto& item : province.GetConstructions())
		if (item->IsBuilding())
			return dynamic_cast<const CBuildingConstruction*>(item.get());
	return nullptr;
}

void COutlinerConstructionEntry::Update()
{
	const CProvince* province = FindProvince(m_ProvinceId);
	const CBuildingConstruction* item = province != nullptr ? FindFirstBuilding(*province) : nullptr;
	if (item == nullptr)
		return;
	const int days = GetDaysUntil(item->GetEndDate());
	if (days == m_DaysLeft)
		return;
	m_DaysLeft = days;
	SetChildText("info_text", IntToString(days) + "d");
}

CTooltipInfo COutlinerConstructionEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CProvince* province = FindProvince(m_ProvinceId);
	const CBuildingConstruction* item = province != nullptr ? FindFirstBuilding(*province) : nullptr;
	if (item == nullptr)
		return info;
	info.text = province->GetName() + "\n" + item->GetEndDate().ToString() + "(" + IntToString(GetDaysUntil(item->GetEndDate())) +
		" " + Localise("DAYS") + ")";
	return info;
}

bool COutlinerConstructionEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text"});
}

void COutlinerConstructionEntry::OnClick()
{
	if (const CProvince* province = FindProvince(m_ProvinceId))
		CenterOnProvince(*province);
}
