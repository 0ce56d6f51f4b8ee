/*
 * Shows a ship in a naval battle's list and explains it in a tooltip. The constructor writes name,
 * class icon and strength, and Refresh then renews the strength alone. The tooltip is put together
 * on demand from the ship's current combat, country and template. OwnsElement lets the caller
 * decide whether an element under the mouse belongs to this entry.
 */
#include "warviews/ShipEntry.h"

#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "military/Combat.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"

namespace
{
	// The class icon's frame of a ship type: big ship, light ship, galley, transport.
	int ShipTypeFrame(int type)
	{
		// Types 7 to 10 map to uneven frame numbers, so type 8 gives 3 and not 2; a type outside
		// them gives 0.
		switch (type)
		{
		case 7:
			return 1;
		case 8:
			return 3;
		case 9:
			return 6;
		case 10:
			return 9;
		default:
			return 0;
		}
	}

	std::string TargetText(const CSubUnit& ship)
	{
		// Each step may be missing: a ship without a unit, a unit without a combat or a combat
		// without a target for this ship all read "NONE".
		const CCombat* combat = ship.GetUnit() != nullptr ? ship.GetUnit()->GetCombat() : nullptr;
		const CSubUnit* target = combat != nullptr ? combat->GetTargetSubUnit(&ship) : nullptr;
		if (target == nullptr)
			return Localise("NONE");
		const CCountry* country = ship.GetCountry().GetCountry();
		const bool enemy = country != nullptr && country->IsAtWarWith(target->GetCountry());
		return std::string(enemy ? "\xA7G" : "\xA7R") + target->GetName();
	}
}

CShipEntry::CShipEntry(const CSubUnit& ship, CGuiManager& gui, CScene* parent)
	: CWindowHandle(gui, parent, "ship_unit"), m_Ship(&ship, std::string())
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	SetBattleText(*window, "ship_name", ship.GetName());
	SetBattleText(*window, "ship_str", FormatPercent(ship.GetStrength(), 0));
	SetBattleIconFrame(*window, "navy_icon", ShipTypeFrame(ship.GetType()));
	SetScope("navy_option");
}

const CSubUnit* CShipEntry::GetShip() const
{
	return dynamic_cast<const CSubUnit*>(m_Ship.Resolve());
}

void CShipEntry::Refresh()
{
	const CSubUnit* ship = GetShip();
	if (ship != nullptr && GetWindow() != nullptr)
		SetBattleText(*GetWindow(), "ship_str", FormatPercent(ship->GetStrength(), 0));
}

bool CShipEntry::OwnsElement(const CGuiObject& element) const
{
	const CFixedWindow* window = GetWindow();
	// Compares addresses within this entry's own window, because the same element names occur in
	// other entries too. An element that is not found is null and never matches.
	return window != nullptr && (FindElement(*window, "ship_name") == &element || FindElement(*window, "navy_icon") == &element);
}

CTooltipInfo CShipEntry::GetTooltip() const
{
	const CSubUnit* ship = GetShip();
	if (ship == nullptr)
		return {};
	const CCountry* country = ship->GetCountry().GetCountry();
	const CFixedPoint best = country != nullptr ? country->GetNavalMorale() : CFixedPoint();
	// Percentage of the country's best: morale 1.5 against 3.0 gives 50. A best of zero, which a
	// missing country also yields, would divide by zero, so raw -1 stands in.
	const CFixedPoint share = best != CFixedPoint() ? ship->GetMorale() * CFixedPoint(100) / best : CFixedPoint::FromRaw(-1);
	const CBrigade* brigade = ship->GetTemplate();
	CTooltipInfo info;
	info.text = Localise5("NAVY_COMBAT_TOOLTIP_1", "NAME", ship->GetName(), "TYPE", brigade != nullptr ? brigade->GetLocalisedName() : "",
		"TARGET", TargetText(*ship), "MORALE", FixedPointToDisplayString(share, 0), "SHIPS", FormatPercent(ship->GetStrength(), 0));
	return info;
}
