/*
 * Drives a unit's row, navy or not: it holds a reference to the unit and resolves it at each use,
 * so a unit that is gone leaves the row unchanged. Update compares name, control group, strength
 * and attrition with the values last shown and rewrites a text only when one of its values
 * differs. The movement mark is not cached; OnShown sets it.
 */
#include "panels/OutlinerUnitEntry.h"

#include "application/Idler.h"
#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

COutlinerUnitEntry::COutlinerUnitEntry(CViewContext& context, CUnit& unit, bool navy)
	: COutlinerEntry(context, "outliner_unit_entry", true)
	, m_UnitRef(&unit, unit.GetName())
	, m_ShownName(unit.GetName())
	, m_Navy(navy)
{
	UpdateEntryText(unit);
}

CUnit* COutlinerUnitEntry::GetUnit() const
{
	return ResolveRef<CUnit>(m_UnitRef);
}

bool COutlinerUnitEntry::IsUnderAttrition(const CUnit& unit)
{
	// The rate is scaled up by 1000 before the daily multiplier is applied; a result above zero
	// counts as attrition.
	return unit.GetAttritionRate() * CFixedPoint(1000) * NMilitary::DAILY_ATTRITION_MULTIPLIER > CFixedPoint();
}

std::string COutlinerUnitEntry::GetPathProvinceName(const CUnit& unit, bool last)
{
	const CList<int>& path = unit.GetPath();
	const CProvince* province = unit.GetLocation();
	// For a path of 5, 8, 9 the head 5 is the next stop and the tail 9 the destination; without a
	// path the unit's location is named.
	if (!path.IsEmpty())
		province = FindProvince(last ? path.GetTail()->m_Value : path.GetHead()->m_Value);
	return province != nullptr ? province->GetName() : std::string();
}

std::string COutlinerUnitEntry::GetCommanderText(const CUnit& unit)
{
	if (!unit.HasLeader())
		return Localise("OL_NOCOMMANDER");
	return Localise1("OL_COMMANDER", "COMMANDER", unit.GetLeader()->GetName());
}

void COutlinerUnitEntry::UpdateEntryText(const CUnit& unit)
{
	std::string text = unit.GetShortName(MAX_NAME_LENGTH);
	m_ShownGroup = GetState().GetControlGroupOfUnit(unit);
	// A negative group means none; group 3 adds "(3) " with the digit in yellow.
	if (m_ShownGroup >= 0)
		text += "(\xA7Y" + IntToString(m_ShownGroup) + "\xA7W) ";
	SetChildText("entry_text", text);
}

void COutlinerUnitEntry::OnShown()
{
	if (const CUnit* unit = GetUnit())
		ShowOrHideElement(FindChild("movment"), unit->IsMoving());
}

void COutlinerUnitEntry::Update()
{
	const CUnit* unit = GetUnit();
	if (unit == nullptr)
		return;
	if (unit->GetName() != m_ShownName || GetState().GetControlGroupOfUnit(*unit) != m_ShownGroup)
	{
		UpdateEntryText(*unit);
		m_ShownName = unit->GetName();
	}
	const int strength = unit->GetTotalStrengthInt();
	const bool attrition = IsUnderAttrition(*unit);
	if (strength != m_ShownStrength || attrition != m_ShownAttrition)
	{
		m_ShownStrength = strength;
		m_ShownAttrition = attrition;
		const std::string figure = m_Navy ? IntToString(strength) : FormatAbbreviatedNumber(strength, 2);
		SetChildText("info_text", (attrition ? "\xA7R" : "") + figure);
	}
	// Navy rows get their mark from the outliner's OnShown calls instead.
	if (!m_Navy)
		OnShown();
}

void COutlinerUnitEntry::OnClick()
{
	CUnit* unit = GetUnit();
	if (unit == nullptr || !unit->IsSourceValid())
		return;
	CIdler& state = GetState();
	// A unit already selected is taken out before it is added again below.
	if (unit->IsSelected())
		state.RemoveFromSelection(static_cast<CTooltipSource*>(unit));
	if (m_Navy)
	{
		state.ClearSelection();
		state.CloseCountryPanels();
	}
	else
	{
		state.CloseCountryPanels();
		state.ClearSelection();
	}
	// Added after ClearSelection, which would otherwise drop it.
	state.AddToSelection(unit);
	if (unit->GetLocation() != nullptr)
		CenterOnProvince(*unit->GetLocation());
}
