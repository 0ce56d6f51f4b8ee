/*
 * Follows one city by its id and looks the province up at each use, so a missing province leaves
 * the row as it is and its tooltip empty. Update passes to OnShown only while the row is visible;
 * the outliner also calls OnShown on visible rows after it refills or rebuilds its list. The
 * tooltip depends on which child element is asked about.
 */
#include "panels/OutlinerProvinceEntry.h"

#include "core/FixedPoint.h"
#include "gui/GuiObject.h"
#include "map/Province.h"
#include "panels/ViewHelpers.h"
#include "rules/Culture.h"
#include "rules/Localise.h"

namespace
{
	// One line of the city's tooltip: the localised label, then the value in yellow.
	std::string OutlinerValueLine(const char* key, const std::string& value)
	{
		return Localise(key) + ": \xA7Y" + value + "\xA7W";
	}
}

COutlinerProvinceEntry::COutlinerProvinceEntry(CViewContext& context, const CProvince& province)
	: COutlinerEntry(context, "outliner_province_entry", true)
	, m_ProvinceId(province.GetId())
{
	SetChildText("entry_text", province.GetName());
}

void COutlinerProvinceEntry::Update()
{
	if (IsShown())
		OnShown();
}

void COutlinerProvinceEntry::OnShown()
{
	const CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr)
		return;
	const CCountryTag& controller = province->GetController();
	const bool occupied = controller.GetIndex() != province->GetOwner().GetIndex();
	// The flag text is rewritten only when the occupier changes. m_ShownController is kept after
	// the city is freed, so the same occupier coming back finds its flag already written.
	if (occupied && controller.GetIndex() != m_ShownController.GetIndex())
	{
		m_ShownController = controller;
		SetChildText("occupied", std::string("@") + controller.GetLetters());
	}
	// Visibility is set on each call, since occupation can end without a new flag being written.
	ShowOrHideElement(FindChild("occupied"), occupied);
	ShowOrHideElement(FindChild("siege"), province->HasSiege());
}

CTooltipInfo COutlinerProvinceEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr || &element == FindChild("siege"))
		return info;
	const CCountryTag& controller = province->GetController();
	// Without occupation the flag element falls through to the city's values.
	if (&element == FindChild("occupied") && controller.GetIndex() != province->GetOwner().GetIndex())
	{
		info.text = Localise1("OCCUPIEDBY", "NATION", controller.GetName());
		return info;
	}
	const CCulture* culture = province->GetCulture();
	// A city without a culture keeps the line, with no value after the label.
	info.text = OutlinerValueLine("CULTURE", culture != nullptr ? culture->GetLocalisedName() : std::string()) + "\n" +
		OutlinerValueLine("OL_MANPOWER", FixedPointToDisplayString(province->GetManpower(), 0)) + "\n" +
		OutlinerValueLine("TAX_INCOME", FixedPointToDisplayString(province->GetTaxIncome(), 0)) + " \xA4";
	return info;
}

bool COutlinerProvinceEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "occupied", "siege"});
}

void COutlinerProvinceEntry::OnClick()
{
	if (const CProvince* province = FindProvince(m_ProvinceId))
		CenterOnProvince(*province);
}
