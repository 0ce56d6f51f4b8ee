/*
 * Shows a province with the flag of the country that holds it, and centres the camera on it at a
 * click. A row starts without a province; SetProvince fills it and can be called again for another
 * one. The row keeps a pointer to the province, not a copy, so the province must outlive it.
 */
#include "panels/DominanceProvinceEntry.h"

#include "application/Idler.h"
#include "country/CountryTag.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "rules/Localise.h"

CDominanceProvinceEntry::CDominanceProvinceEntry(CViewContext& context)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "dominance_province_entry_window")
	, m_Context(context)
	, m_GotoCallback(this, &CDominanceProvinceEntry::OnGoto)
{
	SetScope("country_view");
	if (GetWindow() == nullptr)
		return;
	if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), "goto_button")))
		button->Connect(&m_GotoCallback);
}

CDominanceProvinceEntry::~CDominanceProvinceEntry() = default;

// Worked out at each call, so the tooltip and the sorting follow a change of control at once,
// while the flag waits for the next SetProvince.
CCountryTag CDominanceProvinceEntry::GetDominatingController() const
{
	return m_Province != nullptr ? m_Province->GetControllerOrOverlord() : CCountryTag();
}

void CDominanceProvinceEntry::SetProvince(const CProvince& province)
{
	// Stored before the window test, so sorting and tooltips work without a window too.
	m_Province = &province;
	if (GetWindow() == nullptr)
		return;
	SetElementText(FindElement(*GetWindow(), "province_name"), province.GetName());
	CViewContext::SetFlagElement(FindElement(*GetWindow(), "flag_icon"), GetDominatingController().GetIndex());
}

void CDominanceProvinceEntry::OnGoto()
{
	if (m_Province != nullptr)
		m_Context.GetState().CenterCameraOn(*m_Province);
}

CTooltipInfo CDominanceProvinceEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	if (m_Province == nullptr)
		return info;
	if (element.GetTypeName() == "goto_button")
		info.text = Localise1("CMV_GOTO_PROVINCE_TIP", "PROVINCE", m_Province->GetName());
	else
		info.text = Localise2("CV_DOMPROV_INFO", "PROV_NAME", m_Province->GetName(), "PROV_OWNER",
			GetDominatingController().GetName());
	return info;
}

// Both rows must have had SetProvince called, as the pointers are used untested.
bool CompareProvinceEntriesByName(const CDominanceProvinceEntry* a, const CDominanceProvinceEntry* b)
{
	return a->GetProvince()->GetName() < b->GetProvince()->GetName();
}

// Rows of the same holder count as equal, so a stable sort is needed to keep an earlier order
// among them.
bool CompareProvinceEntriesByController(const CDominanceProvinceEntry* a, const CDominanceProvinceEntry* b)
{
	return a->GetDominatingController().GetName() < b->GetDominatingController().GetName();
}
