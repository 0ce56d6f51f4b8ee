/*
 * Identifies a rally point by its province and its naval flag and asks the player's country for it
 * at each use. The constructor and later updates share Update, which writes both texts or, when
 * the point or province is gone, neither. A click needs only the province, so it still works once
 * the point is removed.
 */
#include "panels/OutlinerRallyPointEntry.h"

#include "application/Idler.h"
#include "country/Country.h"
#include "country/RallyPoint.h"
#include "map/Province.h"
#include "rules/Localise.h"

COutlinerRallyPointEntry::COutlinerRallyPointEntry(CViewContext& context, const CRallyPoint& point)
	: COutlinerEntry(context, "outliner_standard_entry", true)
	, m_ProvinceId(point.GetProvince())
	, m_Naval(point.IsNaval())
{
	Update();
}

const CRallyPoint* COutlinerRallyPointEntry::FindRallyPoint() const
{
	CCountry* country = GetPlayerTag().GetCountry();
	// The province alone is not enough: the lookup takes the naval flag too, matching the split
	// into categories 14 and 15.
	return country != nullptr ? country->FindRallyPoint(m_ProvinceId, m_Naval) : nullptr;
}

void COutlinerRallyPointEntry::Update()
{
	const CRallyPoint* point = FindRallyPoint();
	const CProvince* province = FindProvince(m_ProvinceId);
	if (point == nullptr || province == nullptr)
		return;
	SetChildText("entry_text", province->GetName());
	SetChildText("info_text", point->IsMerging() ? "M" : "");
}

CTooltipInfo COutlinerRallyPointEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CRallyPoint* point = FindRallyPoint();
	const CProvince* province = FindProvince(m_ProvinceId);
	if (point == nullptr || province == nullptr)
		return info;
	info.text = Localise1("OL_RALLYPOINT", "NAME", province->GetName());
	if (point->IsMerging())
		info.text += "\n" + Localise("RALLYPOINT_MERGE");
	return info;
}

void COutlinerRallyPointEntry::OnClick()
{
	CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr)
		return;
	GetState().ClearSelection();
	GetState().AddToSelection(province);
	CenterOnProvince(*province);
}
