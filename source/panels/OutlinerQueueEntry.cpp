/*
 * Follows a queue item without holding a pointer to it: the province is found by id and the
 * derived row's FindItem picks the item from it at each update. When either is gone the last text
 * stays.
 */
#include "panels/OutlinerQueueEntry.h"

#include "core/StringUtils.h"
#include "map/Construction.h"
#include "map/Province.h"

COutlinerQueueEntry::COutlinerQueueEntry(CViewContext& context, const std::string& windowType, const CProvince& province)
	: COutlinerEntry(context, windowType, true)
	, m_ProvinceId(province.GetId())
{
}

// The province is handed back even when it has no item, so it can be non-null while the result is
// null.
const CConstruction* COutlinerQueueEntry::FindCurrentItem(const CProvince*& province) const
{
	province = FindProvince(m_ProvinceId);
	return province != nullptr ? FindItem(*province) : nullptr;
}

void COutlinerQueueEntry::ShowDaysLeft(const CConstruction& item)
{
	m_DaysLeft = GetDaysUntil(item.GetEndDate());
	SetChildText("info_text", IntToString(m_DaysLeft) + "d");
}

void COutlinerQueueEntry::Update()
{
	const CProvince* province = nullptr;
	const CConstruction* item = FindCurrentItem(province);
	// The text is written only when the day count differs from the one ShowDaysLeft stored.
	if (item != nullptr && GetDaysUntil(item->GetEndDate()) != m_DaysLeft)
		ShowDaysLeft(*item);
}

bool COutlinerQueueEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text"});
}

void COutlinerQueueEntry::OnClick()
{
	if (const CProvince* province = FindProvince(m_ProvinceId))
		CenterOnProvince(*province);
}
