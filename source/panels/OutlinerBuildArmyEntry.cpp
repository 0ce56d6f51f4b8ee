#include "panels/OutlinerBuildArmyEntry.h"

#include "core/StringUtils.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"

COutlinerBuildArmyEntry::COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province)
	: COutlinerBuildArmyEntry(context, province, false)
{
}

COutlinerBuildArmyEntry::COutlinerBuildArmyEntry(CViewContext& context, const CProvince& province, bool navy)
	: COutlinerEntry(context, navy ? "outliner_buildnavy_entry" : "outliner_buildarmy_entry", true)
	, m_ProvinceId(province.GetId())
	, m_Navy(navy)
{
	if (const CMilitaryConstruction* item = FindFirstMilitary(province))
		m_DaysLeft = GetDaysUntil(item->GetEndDate());
	SetChildText("entry_text", province.GetName());
	SetChildText("info_text", IntToString(m_DaysLeft) + "d");
}

const CMilitaryConstruction* COutlinerBuildArmyEntry::FindFirstMilitary(const CProvince& province)
{
	for (const auto& item : province.GetConstructions())
		if (item->IsMilitary())
			return dynamic_cast<const CMilitaryConstruction*>(item.get());
	return nullptr;
}

void COutlinerBuildArmyEntry::Update()
{
	const CProvince* province = FindProvince(m_ProvinceId);
	const CMilitaryConstruction* item = province != nullptr ? FindFirstMilitary(*province) : nullptr;
	if (item == nullptr)
		return;
	const int days = GetDaysUntil(item->GetEndDate());
	if (days == m_DaysLeft)
		return;
	m_DaysLeft = days;
	SetChildText("info_text", IntToString(days) + "d");
}

CTooltipInfo COutlinerBuildArmyEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CProvince* province = FindProvince(m_ProvinceId);
	const CMilitaryConstruction* item = province != nullptr ? FindFirstMilitary(*province) : nullptr;
	if (item == nullptr)
		return info;
	const std::string type = item->GetBrigade() != nullptr ? item->GetBrigade()->GetLocalisedName() : std::string();
	const CProvince* where = item->GetProvince() != nullptr ? item->GetProvince() : province;
	info.text = Localise2(m_Navy ? "OL_BUILD_NAVY" : "OL_BUILD_ARMY", "TYPE", type, "PROV", where->GetName());
	return info;
}

bool COutlinerBuildArmyEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text"});
}

void COutlinerBuildArmyEntry::OnClick()
{
	if (const CProvince* province = FindProvince(m_ProvinceId))
		CenterOnProvince(*province);
}
