/*
 * Chooses the category and the tooltip from the unit's present state; the row's text comes from
 * the inherited Update. Both queries fetch the unit anew and accept null, so a row whose unit is
 * gone answers with category 11 and an empty tooltip.
 */
#include "panels/OutlinerArmyEntry.h"

#include "gui/GuiObject.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

COutlinerArmyEntry::COutlinerArmyEntry(CViewContext& context, CUnit& army)
	: COutlinerUnitEntry(context, army, false)
{
	Update();
}

int COutlinerArmyEntry::GetCategory() const
{
	const CUnit* unit = GetUnit();
	return unit != nullptr && unit->IsGarrison() ? 2 : 11;
}

CTooltipInfo COutlinerArmyEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CUnit* unit = GetUnit();
	if (unit == nullptr)
		return info;
	const std::string location = unit->GetLocation() != nullptr ? unit->GetLocation()->GetName() : std::string();
	// Tested before the garrison case, so the mark gives the destination whatever the unit is. A
	// missing child is null and never equals the element's address.
	if (&element == FindChild("movment"))
		info.text = Localise1("OL_UNIT_MOVING", "TARGET", GetPathProvinceName(*unit, false));
	else if (unit->IsGarrison())
		info.text = Localise1("OL_GARRISON_TIP", "PROVINCE", location);
	else
	{
		// Builds up line by line: a marching army without supply gets three lines, the heading,
		// the destination and the warning.
		info.text = Localise2("OL_ARMY", "COMMANDER", GetCommanderText(*unit), "PROV", location);
		if (unit->IsMoving())
			info.text += "\n" + Localise1("OL_ARMY_MOVE", "DEST", GetPathProvinceName(*unit, true));
		if (!unit->IsSupplied())
			info.text += "\n" + Localise("OL_ARMY_NO_SUPPLY");
		if (IsUnderAttrition(*unit))
			info.text += "\n" + Localise("OL_ARMY_ATTRITION");
	}
	return info;
}

bool COutlinerArmyEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text", "movment"});
}
