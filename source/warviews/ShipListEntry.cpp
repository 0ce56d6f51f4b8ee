/*
 * Runs one ship's row in the single-unit panel, with a name that can be edited in place. A click
 * on the chosen elements passes the ship to the panel's detail window. An edit only sets
 * m_RenamePending; Refresh commits it once the name box is no longer active. Refresh also renews
 * the bars and returns false when the ship can no longer be found, which tells the caller that the
 * row is out of date.
 */
#include "warviews/ShipListEntry.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "script/ValueText.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "military/SubUnit.h"
#include "panels/ViewHelpers.h"
#include "rules/SubUnitType.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// One list serves both connecting and disconnecting, so a name added here is also released in
	// the destructor.
	constexpr const char* SHIP_CLICK_TARGETS[] = {"ship_icon", "experience", "unitpanel_small_bg_navy"};
}

CShipListEntry::CShipListEntry(CSingleUnitPanel& panel, const CSubUnit& ship)
	: CWindowHandle(panel.GetContext().GetGui(), panel.GetContext().GetGuiParent(), "navy_list_entry")
	, m_Panel(panel)
	, m_Ship(RefToSubUnit(ship))
	, m_ClickCallback(this, &CShipListEntry::OnShowDetail)
	, m_NameCallback(this, &CShipListEntry::OnNameEdited)
{
	Build(ship);
}

// The controls and the editor hold pointers to the two callback members, which die with the row,
// so both are withdrawn first.
CShipListEntry::~CShipListEntry()
{
	ForEachClickTarget(false);
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
}

void CShipListEntry::ForEachClickTarget(bool connect)
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : SHIP_CLICK_TARGETS)
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
		{
			if (connect)
				control->Connect(&m_ClickCallback);
			else
				control->Disconnect(&m_ClickCallback);
		}
}

void CShipListEntry::Build(const CSubUnit& ship)
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	SetIconFrame(FindElement(*window, "ship_icon"), GetSubUnitTypeIconFrame(ship.GetType(), false));
	ForEachClickTarget(true);
	CViewContext::SetFlagElement(FindElement(*window, "shield"), ship.GetCountry().GetIndex());
	m_NameBox = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "subunit_name"));
	if (m_NameBox != nullptr)
	{
		ConfigureNameBox(*m_NameBox);
		m_NameBox->GetEditor().SetText(ship.GetName());
		m_NameBox->RefreshText();
		// Connected after the ship's name is filled in, so that setting the first text cannot mark
		// a rename as pending.
		m_NameBox->GetEditor().Connect(&m_NameCallback);
	}
	SetScope("SingleUnitPanel");
}

bool CShipListEntry::Refresh()
{
	const CSubUnit* ship = FindSubUnit(m_Ship);
	// The ship is looked up before a pending name is handled, so an edit for a vanished ship is
	// dropped.
	if (ship == nullptr)
		return false;
	const CFixedWindow* window = GetWindow();
	// The ship still exists, so the row counts as valid even though there is nothing to draw.
	if (window == nullptr)
		return true;
	// This row connects nothing to the transfer buttons, so they are kept out of sight.
	for (const char* name : {"transferbutton", "transferbutton2"})
		HideShownChild(*window, name);
	// While the box is active the player may still be typing, so the commit waits for a later
	// refresh.
	if (m_RenamePending && m_NameBox != nullptr && !m_NameBox->IsActive())
		CommitSubUnitRename();
	SetIconFrame(FindElement(*window, "experience"), ship->GetExperience().GetWhole());
	SetIconFrame(FindElement(*window, "morale"), GetPercentFrame(ship->GetMorale(), ship->GetMaxMorale()));
	SetIconFrame(FindElement(*window, "strength"), GetStrengthPercent(*ship));
	SetElementText(FindElement(*window, "total"), IntToString(GetStrengthPercent(*ship)) + "%");
	return true;
}

// The leading colons reach the shared function; without them the name would mean this member,
// which takes no arguments. The flag is cleared whatever the outcome, so one edit is handed over
// once.
void CShipListEntry::CommitSubUnitRename()
{
	::CommitSubUnitRename(m_Panel.GetContext(), FindSubUnit(m_Ship), m_NameBox);
	m_RenamePending = false;
}

void CShipListEntry::OnShowDetail()
{
	if (const CSubUnit* ship = FindSubUnit(m_Ship))
	{
		// The detail window gets its ship before it is shown, so it does not appear with an
		// earlier one.
		m_Panel.GetDetailWindow().ShowSubUnit(*ship);
		m_Panel.GetDetailWindow().Show();
	}
}

CTooltipInfo CShipListEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CSubUnit* ship = FindSubUnit(m_Ship);
	if (ship == nullptr)
		return info;
	// Elements are told apart by their type name; a name without a branch gives an empty tooltip.
	const std::string name = element.GetTypeName();
	if (name == "ship_icon")
		info.text = GetSubUnitHeaderText(*ship);
	else if (name == "strength_frame" || name == "total")
		info = GetShipStrengthTooltip(*ship);
	else if (name == "shield")
		info.text = Localise2("SUBUN_SHIELD", "WHO", ship->GetCountry().GetAdjective(), "TYPE",
			Localise(ship->IsNaval() ? "SUBU_SQ" : "SUBU_BR"));
	else if (name == "morale_frame" || name == "morale")
	{
		// The maximum here is the country's naval morale, while the bar set in Refresh measures
		// against the ship's own maximum. Without a country the maximum is zero and there is no
		// description.
		const CCountry* country = ship->GetCountry().GetCountry();
		info.text = Localise2("MORALE_FRAME", "VALUE", FixedPointToDisplayString(ship->GetMorale(), 2), "MAX",
			FixedPointToDisplayString(country != nullptr ? country->GetNavalMorale() : CFixedPoint(), 2));
		info.description = country != nullptr ? country->GetNavalMoraleText() : std::string();
	}
	else if (name == "experience")
		info.text = GetExperienceText(*ship);
	return info;
}

CTooltipInfo CShipListEntry::GetShipStrengthTooltip(const CSubUnit& ship)
{
	CTooltipInfo info;
	// Land sub-units are described by current and maximum numbers, ships by a percentage and
	// perhaps a repair line.
	if (!ship.IsNaval())
	{
		info.text = Localise2("SUBUN_TOTAL_LAND_TT", "CURR", IntToString(ship.GetStrengthInt()), "MAX",
			IntToString(ship.GetMaxStrengthInt()));
		return info;
	}
	info.text = Localise1("SUBUN_TOTAL_NAVAL_TT", "CURR", FormatPercent(ship.GetStrength(), 0));
	const CUnit* unit = ship.GetUnit();
	const CProvince* province = unit != nullptr ? unit->GetLocation() : nullptr;
	const CFixedPoint repair = province != nullptr ? province->GetShipRepairRate(ship.GetCountry()) : CFixedPoint();
	// A rate other than zero also proves that province is set, because a missing province gives
	// zero. That is why its name can be read here without another check.
	if (repair != CFixedPoint())
		info.description = Localise2("REPAIR_CURR", "VAL", FormatPercent(repair, 0), "WHERE", province->GetName());
	return info;
}
