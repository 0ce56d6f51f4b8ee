/*
 * Adds a navy's figure and tooltip to the shared unit row, whose reference is resolved anew for
 * each tooltip.
 */
#include "panels/OutlinerNavyEntry.h"

#include "core/StringUtils.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

COutlinerNavyEntry::COutlinerNavyEntry(CViewContext& context, CUnit& navy)
	: COutlinerUnitEntry(context, navy, true)
{
	SetChildText("info_text", IntToString(navy.GetNumSubUnits()));
	// The base Update skips OnShown for navies, so the movement mark gets its first state here.
	OnShown();
}

CTooltipInfo COutlinerNavyEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	CTooltipInfo info;
	const CUnit* unit = GetUnit();
	if (unit == nullptr)
		return info;
	const std::string location = unit->GetLocation() != nullptr ? unit->GetLocation()->GetName() : std::string();
	info.text = Localise2("OL_NAVY", "COMMANDER", GetCommanderText(*unit), "PROV", location);
	// True picks the path's last province, the destination, not the next stop.
	if (unit->IsMoving())
		info.text += "\n" + Localise1("OL_NAVY_MOVE", "DEST", GetPathProvinceName(*unit, true));
	return info;
}

bool COutlinerNavyEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text"});
}
