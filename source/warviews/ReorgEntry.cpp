/*
 * Fills and drives one row of the reorganisation lists and turns a click on its button into a
 * transfer command. Build sets once what stays fixed for the row, and Refresh sets the values that
 * change during play. The sub-unit and target are kept as references and looked up again at every
 * use, so a row whose sub-unit has gone does nothing until its owner rebuilds the list. A click
 * changes no unit here: it posts a command, and the owning window notices the new counts later.
 */
#include "warviews/ReorgEntry.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "military/SubUnit.h"
#include "military/TransferSubunitCommand.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// Gives the ending of a "flank_" localisation key; a number outside 0 to 3 falls back to
	// "center".
	const char* FlankNameOf(int flank)
	{
		static const char* const names[] = {"center", "left", "right", "reserves"};
		return flank >= 0 && flank < 4 ? names[flank] : names[0];
	}
}

CReorgEntry::CReorgEntry(CViewContext& context, const std::string& rowType, const CSubUnit& subUnit, const CUnit& target,
	bool rightSide)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), rowType)
	, m_Context(context)
	, m_SubUnit(RefToSubUnit(subUnit))
	, m_Target(RefToUnit(target))
	, m_RightSide(rightSide)
	, m_Callback(this, &CReorgEntry::OnTransfer)
{
	// Build hands the button the address of m_Callback, so it has to run after the members are
	// initialised.
	Build(subUnit);
}

CReorgEntry::~CReorgEntry()
{
	// The button holds a pointer to a member of this row, so it must let go of it before the row
	// dies.
	if (auto* button = dynamic_cast<CGuiControl*>(GetTransferButton()))
		button->Disconnect(&m_Callback);
}

// Build and the destructor both find the button here; m_RightSide never changes after
// construction, so they reach the same one.
CGuiObject* CReorgEntry::GetTransferButton() const
{
	return GetWindow() != nullptr ? FindElement(*GetWindow(), m_RightSide ? "transferbutton2" : "transferbutton") : nullptr;
}

void CReorgEntry::Build(const CSubUnit& subUnit)
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	if (subUnit.IsLand())
	{
		SetSubUnitPicture(FindElement(*window, "brigade_pictures"), subUnit);
		const CUnit* unit = subUnit.GetUnit();
		// A sub-unit without a unit counts as flank 0 and reads "flank_center"; flank 2 would read
		// "flank_right".
		const int flank = unit != nullptr ? unit->GetFlankOfSubUnit(&subUnit) : 0;
		SetElementText(FindElement(*window, "subunit_flank"), LocaliseKey(std::string("flank_") + FlankNameOf(flank)));
	}
	SetElementText(FindElement(*window, "subunit_name"), subUnit.GetName());
	CViewContext::SetFlagElement(FindElement(*window, "shield"), subUnit.GetCountry().GetIndex());
	SetElementText(FindElement(*window, "unit_type"), GetSubUnitTypeText(subUnit.GetType()));
	if (auto* button = dynamic_cast<CGuiControl*>(GetTransferButton()))
		button->Connect(&m_Callback);
	SetScope("reorgpanel");
}

void CReorgEntry::Refresh()
{
	const CSubUnit* subUnit = FindSubUnit(m_SubUnit);
	const CFixedWindow* window = GetWindow();
	if (subUnit == nullptr || window == nullptr)
		return;
	SetIconFrame(FindElement(*window, "morale"), GetPercentFrame(subUnit->GetMorale(), subUnit->GetMaxMorale()));
	SetIconFrame(FindElement(*window, "strength"), GetStrengthPercent(*subUnit));
	SetIconFrame(FindElement(*window, "experience"), subUnit->GetExperience().GetWhole());
	const CUnit* target = FindUnit(m_Target);
	// Both navy lists use one row type holding both buttons, so the button of the other side is
	// hidden. Land rows differ by type instead.
	if (target != nullptr && target->IsNavy())
		HideShownChild(*window, m_RightSide ? "transferbutton" : "transferbutton2");
	const int type = subUnit->GetType();
	if (subUnit->IsLand())
		SetTypeIconAndCount(*window, "type", type, subUnit->GetStrengthInt(), "reorgpanel");
	else
	{
		SetElementText(FindElement(*window, "total"), IntToString(subUnit->GetStrengthInt()));
		SetIconFrame(FindElement(*window, "ship_icon"), GetSubUnitTypeIconFrame(type, false));
	}
}

void CReorgEntry::OnTransfer()
{
	const CSubUnit* subUnit = FindSubUnit(m_SubUnit);
	const CUnit* target = FindUnit(m_Target);
	// Checked at the click itself, since the units may have changed since the last refresh.
	if (subUnit == nullptr || target == nullptr || target->IsInCombat())
		return;
	m_Context.PlaySound("click");
	m_Context.PostCommand(std::make_unique<CTransferSubunitCommand>(target->GetPair(), *subUnit, false));
}

CTooltipInfo CReorgEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CSubUnit* subUnit = FindSubUnit(m_SubUnit);
	if (subUnit == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	// May be null; the texts taken from the country are then left out.
	const CCountry* country = subUnit->GetCountry().GetCountry();
	if (name == "morale_frame")
	{
		info.text = Localise2("MORALE_FRAME", "VALUE", FixedPointToDisplayString(subUnit->GetMorale(), 2), "MAX",
			FixedPointToDisplayString(subUnit->GetMaxMorale(), 2));
		if (country != nullptr)
			info.description = subUnit->IsLand() ? country->GetLandMoraleText() : country->GetNavalMoraleText();
	}
	else if (name == "strength_frame")
		info.text = Localise2Text("STRENGTH_TOOLTIP", "COUNT", subUnit->GetStrengthInt(), "MAX", subUnit->GetMaxStrengthInt());
	else if (name == "experience")
		info.text = Localise2("EXPERIENCE", "VAL", FixedPointToDisplayString(subUnit->GetExperience(), 0), "BONUS",
			FormatSignedPercentColoured(subUnit->GetExperienceFactor() - CFixedPoint(1), 2, true));
	else if (name == "transferbutton" || name == "transferbutton2")
	{
		info.text = subUnit->GetName();
		if (country != nullptr)
			info.description = subUnit->GetDefinition().GetStatsText(country->GetModifier(), false, false);
	}
	return info;
}
