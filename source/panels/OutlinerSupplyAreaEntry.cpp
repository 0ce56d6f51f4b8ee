/*
 * Follows a supply area through its main province, whose id is fixed when the row is built and
 * serves as the row's key. Each update and tooltip asks that province for its present area, so no
 * area pointer is kept. Without a province or area the texts stay and the tooltip is empty.
 */
#include "panels/OutlinerSupplyAreaEntry.h"

#include "application/Idler.h"
#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

COutlinerSupplyAreaEntry::COutlinerSupplyAreaEntry(CViewContext& context, const CArea& area)
	: COutlinerEntry(context, "outliner_standard_entry", true)
	, m_MainProvinceId(GetMainProvinceId(area))
{
	// Written from the given area, so the row has its text even if Update finds no area through
	// the province.
	SetChildText("entry_text", MakeAreaText(area));
	Update();
}

int COutlinerSupplyAreaEntry::GetMainProvinceId(const CArea& area)
{
	// A centre below 1 counts as none.
	if (area.GetCentre() >= 1)
		return area.GetCentre();
	return area.GetProvinces().empty() ? 0 : area.GetProvinces().front()->GetId();
}

int COutlinerSupplyAreaEntry::GetFillPercent(const CArea& area)
{
	// Multiplied before dividing, or integer division would give 0 below a full stock: 45 of 60
	// gives 4500 / 60 = 75. The fraction is dropped, and a capacity below 1 never reaches the
	// division.
	return area.GetCapacity() < 1 ? 0 : area.GetSupply() * 100 / area.GetCapacity();
}

const CArea* COutlinerSupplyAreaEntry::FindArea() const
{
	const CProvince* province = FindProvince(m_MainProvinceId);
	return province != nullptr ? province->GetArea() : nullptr;
}

std::string COutlinerSupplyAreaEntry::MakeAreaText(const CArea& area) const
{
	// The name comes from the area's current main province, which may differ from
	// m_MainProvinceId.
	const CProvince* main = FindProvince(GetMainProvinceId(area));
	const bool foreign = area.GetController().GetIndex() != GetPlayerTag().GetIndex();
	return (foreign ? "\xA7Y" : "") + (main != nullptr ? main->GetName() : std::string());
}

void COutlinerSupplyAreaEntry::Update()
{
	const CArea* area = FindArea();
	if (area == nullptr)
		return;
	SetChildText("info_text", FormatIntPercentColoured(GetFillPercent(*area), true));
	SetChildText("entry_text", MakeAreaText(*area));
}

CTooltipInfo COutlinerSupplyAreaEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CArea* area = FindArea();
	const CProvince* main = FindProvince(m_MainProvinceId);
	if (area == nullptr || main == nullptr)
		return info;
	const bool ours = area->GetController().GetIndex() == GetPlayerTag().GetIndex();
	info.text = Localise1(ours ? "OUR_SUPPLY_AREA" : "OTHER_SUPPLY_AREA", "NAME", main->GetName());
	int production = 0;
	int units = 0;
	int need = 0;
	for (const CProvince* province : area->GetProvinces())
	{
		production += province->GetSupplyProduction().GetWhole();
		// Armies of any country in the area count; units that are not armies do not.
		for (const CUnit* unit : province->GetUnits())
			if (unit != nullptr && unit->IsArmy())
			{
				++units;
				need += unit->GetSupplyUse();
			}
	}
	const auto number = [](int value) { return FormatAbbreviatedNumber(value, 2); };
	info.description = Localise5("OUTLINER_SUPPLY_DESC", "PRODUCTION", number(production), "UNITS", IntToString(units),
						   "UNIT_SUPPLY", number(need), "MAX", number(area->GetCapacity()), "CURRENT", number(area->GetSupply())) +
		"\n" + Localise2("SUPPLY_THROUGHPUT", "LAND", number(area->GetLandThroughput()), "PORT", number(area->GetPortThroughput()));
	return info;
}

void COutlinerSupplyAreaEntry::OnClick()
{
	CProvince* main = FindProvince(m_MainProvinceId);
	if (main == nullptr)
		return;
	CenterOnProvince(*main);
	GetState().ClearSelection();
	GetState().AddToSelection(main);
}
