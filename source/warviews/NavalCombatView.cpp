/*
 * Fills the naval battle window from the combat that GetCombat finds and answers the tooltips of
 * its elements. Refresh fills the panels and the ship rows together; Update repeats the panels,
 * sets the modifier icons and rebuilds the rows when the recorded ship counts no longer match.
 * Icon frames double as data: UpdateModifiers writes a frame number and ModifierTooltip reads it
 * back to learn what the icon means, so the two must change together.
 */
#include "warviews/NavalCombatView.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/NavalCombatSide.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"
#include "warviews/CombatModifierIcons.h"
#include "warviews/ShipEntry.h"

namespace
{
	// The four ship classes: big ships, light ships, galleys, transports.
	constexpr int FIRST_SHIP_TYPE = 7;

	// Ships are counted through the units, so a side with two units of 3 and 5 ships gives 8, and
	// a side without units gives 0.
	int ShipCount(const CCombatSide& side)
	{
		int count = 0;
		for (const CUnit* unit : side.GetUnits())
			count += static_cast<int>(unit->GetSubUnits().size());
		return count;
	}

	// A side that is not a naval one falls back to its ordinary commander. UpdateSidePanel tests
	// the result for null and for a leader that is not real before it reads the unit.
	const CLeader* NavalCommander(const CCombatSide& side)
	{
		const auto* naval = dynamic_cast<const CNavalCombatSide*>(&side);
		return naval != nullptr ? naval->GetNavalCommander() : side.GetCommander();
	}

	// A side that is not a naval one has no cap to ask for and counts as 1.0, shown as 100%.
	CFixedPoint PositionCap(const CCombatSide& side)
	{
		const auto* naval = dynamic_cast<const CNavalCombatSide*>(&side);
		return naval != nullptr ? naval->GetMaxPosition() : FIXED_1;
	}

	std::string PercentText(CFixedPoint fraction)
	{
		return FixedPointToDisplayString(fraction * CFixedPoint(100), 0) + "%";
	}
}

CNavalCombatView::CNavalCombatView(CViewContext& context)
	: CCombatWindowView(context, "naval_combat")
{
	CreateHiddenWindow();
}

void CNavalCombatView::Refresh(const CCombat& combat)
{
	if (m_Window == nullptr)
		return;
	m_Window->SetScope("CombatView");
	UpdateSides(combat);
	RebuildShipLists(combat);
	SetBattleText(*m_Window, "label_battlename", combat.GetCombatName());
}

void CNavalCombatView::Update()
{
	const CCombat* combat = GetCombat();
	if (m_Window == nullptr || combat == nullptr)
		return;
	const int attackers = ShipCount(*combat->GetAttacker());
	const int defenders = ShipCount(*combat->GetDefender());
	// The rebuild comes before UpdateSides, so that the rows refreshed there belong to the present
	// ships.
	if (attackers != m_AttackerShips || defenders != m_DefenderShips)
		RebuildShipLists(*combat);
	// By now the rows match the empty side; returning here keeps the panels and modifiers from
	// being drawn for a battle that is over.
	if (attackers == 0 || defenders == 0)
	{
		Close();
		return;
	}
	UpdateSides(*combat);
	UpdateModifiers(*combat->GetAttacker());
	UpdateModifiers(*combat->GetDefender());
	// The icon shows while the minimum days have not passed, so despite the element's name it
	// means that retreat is still barred, as its tooltip says.
	ShowBattleElement(*m_Window, "combat_may_retreat", !combat->HasLastedMinDays());
}

void CNavalCombatView::UpdateSides(const CCombat& combat)
{
	for (const char* name : {"attacker", "defender"})
	{
		if (CFixedWindow* panel = m_Window->GetSubWindow(name))
			UpdateSidePanel(combat, name[0] == 'a' ? *combat.GetAttacker() : *combat.GetDefender(), *panel);
	}
	// The attacker's first flank speaks for the whole battle: phase 0 shows frame 1, any other
	// phase frame 2. GetTooltip makes the same test and must stay in step.
	SetBattleIconFrame(*m_Window, "phase_icon", combat.GetAttacker()->GetFlank(0).GetPhase() != 0 ? 2 : 1);
	for (const char* name : {"left_side", "right_side"})
	{
		if (CListBox* list = FindShipList(name))
		{
			// The static cast holds because RebuildShipLists puts nothing but CShipEntry rows into
			// these lists.
			for (CWindowHandle* row : list->GetRows())
				static_cast<CShipEntry*>(row)->Refresh();
		}
	}
}

void CNavalCombatView::UpdateSidePanel(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel)
{
	const CLeader* commander = NavalCommander(side);
	CCountryTag flag;
	// The flag follows the admiral's own country, which in an alliance may differ from that of the
	// side's first unit. That unit is the fallback, and a side without units keeps the default
	// tag.
	if (commander != nullptr && commander->IsReal() && commander->GetUnit() != nullptr)
	{
		flag = commander->GetUnit()->GetCountry();
		SetBattleText(panel, "leader_name", commander->GetNameKey());
	}
	else
	{
		if (!side.GetUnits().IsEmpty())
			flag = (*side.GetUnits().begin())->GetCountry();
		SetBattleText(panel, "leader_name", Localise("NO_COMMANDER"));
	}
	ShowBattleElement(panel, "leader_portrait", true);
	// The hex escape ends after A7 because W is not a hex digit; a letter from A to F in its place
	// would be read as part of the escape.
	SetBattleText(panel, "position_info", "\xA7W" + PercentText(side.GetPosition()));
	CViewContext::SetFlagElement(FindElement(panel, "shield"), flag.GetIndex());
	SetBattleText(panel, "morale_label", Localise("MORALE"));
	const float morale = side.GetMorale().ToFloat();
	// The side's own morale joins the maximum, so the bar cannot pass frame 100, and since the
	// battle's best is at least 1.0 the division below never meets zero.
	const float best = std::max(morale, GetMaxNavalMorale(combat).ToFloat());
	// Morale 1.5 against a best of 3.0 gives frame 50; morale 0 would give frame 0 and is raised
	// to 1.
	SetBattleIconFrame(panel, "morale", std::max(static_cast<int>(morale * 100.0f / best), 1));
	// Rows 1 to 4 read the unit types 7 to 10, so the rows in the window must keep the order of
	// the type numbers.
	for (int row = 0; row < 4; ++row)
		SetBattleText(panel, "unit_type_" + IntToString(row + 1) + "_value", IntToString(side.GetUnits().GetStrengthOfType(FIRST_SHIP_TYPE + row)));
}

CFixedPoint CNavalCombatView::GetMaxNavalMorale(const CCombat& combat)
{
	// Starting at 1.0 sets the floor; tags without a country are passed over.
	CFixedPoint best = FIXED_1;
	for (const auto* tags : {&combat.GetAttackers(), &combat.GetDefenders()})
	{
		for (const CCountryTag& tag : *tags)
		{
			const CCountry* country = tag.GetCountry();
			if (country != nullptr && country->GetNavalMorale() > best)
				best = country->GetNavalMorale();
		}
	}
	return best;
}

CListBox* CNavalCombatView::FindShipList(const char* name) const
{
	const CFixedWindow* naval = m_Window->GetSubWindow("naval");
	return naval != nullptr ? dynamic_cast<CListBox*>(FindElement(*naval, name)) : nullptr;
}

void CNavalCombatView::RebuildShipLists(const CCombat& combat)
{
	// The counts are recorded even when a list element is missing, otherwise Update would see a
	// difference and rebuild on every frame.
	m_AttackerShips = ShipCount(*combat.GetAttacker());
	m_DefenderShips = ShipCount(*combat.GetDefender());
	const struct
	{
		const char* list;
		const CCombatSide* side;
	} sides[] = {{"left_side", combat.GetAttacker()}, {"right_side", combat.GetDefender()}};
	for (const auto& entry : sides)
	{
		CListBox* list = FindShipList(entry.list);
		if (list == nullptr)
			continue;
		list->DeleteAllItems();
		for (const CUnit* unit : entry.side->GetUnits())
		{
			for (const CSubUnit* ship : unit->GetSubUnits())
				list->AddItem(new CShipEntry(*ship, m_Context.GetGui(), m_Context.GetGuiParent()), false);
		}
		list->Refresh();
	}
}

void CNavalCombatView::UpdateModifiers(const CCombatSide& side)
{
	CFixedWindow* panel = m_Window->GetSubWindow(side.IsAttacker() ? "attacker" : "defender");
	const CCombatSide* opponent = side.GetOpponent();
	if (panel == nullptr || opponent == nullptr)
		return;
	CCombatModifierIcons& icons = side.IsAttacker() ? *m_AttackerIcons : *m_DefenderIcons;
	int next = 0;
	// The die is stored as a frame: a roll of 4 shows frame 10, and ModifierTooltip subtracts the
	// 6 again.
	icons.Set(*panel, next++, 6 + side.GetDice());
	// Equal prowess adds no icon; the weaker side gets frame 6 and the stronger side frame 5.
	if (side.GetProwess() < opponent->GetProwess())
		icons.Set(*panel, next++, 6);
	else if (side.GetProwess() > opponent->GetProwess())
		icons.Set(*panel, next++, 5);
	// Next is 1 or 2 here, so a prowess icon left from an earlier frame disappears once the two
	// sides are equal.
	icons.HideFrom(next);
	icons.Layout("naval_combat_modifier_");
}

const CCombatSide* CNavalCombatView::SideOfPanelElement(const CCombat& combat, const CGuiObject& element) const
{
	for (const char* name : {"attacker", "defender"})
	{
		const CFixedWindow* panel = m_Window->GetSubWindow(name);
		if (panel != nullptr && panel->Contains(&element))
			return name[0] == 'a' ? combat.GetAttacker() : combat.GetDefender();
	}
	return nullptr;
}

CTooltipInfo CNavalCombatView::GetTooltip(const CGuiObject& element) const
{
	const CCombat* combat = GetCombat();
	if (combat == nullptr || m_Window == nullptr)
		return {};
	const std::string name = element.GetTypeName();
	const CCombatSide* side = SideOfPanelElement(*combat, element);
	CTooltipInfo info;
	if (name == "phase_icon")
	{
		const bool close = combat->GetAttacker()->GetFlank(0).GetPhase() != 0;
		info.text = Localise(close ? "PHASE_COMBAT" : "PHASE_BOMBARD");
		info.description = Localise(close ? "NAVALCOMBATVIEW_DESC_PHASE_COMBAT" : "NAVALCOMBATVIEW_DESC_PHASE_BOMBARD");
	}
	else if (name == "combat_may_retreat")
		info.text = Localise("MAY_NOT_RETREAT");
	else if (name == "leader_portrait" || name == "leader_name")
		return (side != nullptr ? NavalCommander(*side) : CLeader::GetNoLeader())->GetTooltip();
	else if (name == "position_info")
	{
		info.text = Localise("NC_END_POSITION");
		// The tooltip gives the highest position the side can reach, while the panel's text gives
		// the present one.
		info.description = Localise1("POSITION_INFO", "CAP", side != nullptr ? PercentText(PositionCap(*side)) : "0%");
	}
	else if (name == "navy_icon" || name == "ship_name")
	{
		for (const char* list : {"left_side", "right_side"})
		{
			const CListBox* ships = FindShipList(list);
			// A missing list yields an empty vector, and the temporary lives until the loop ends.
			for (const CWindowHandle* row : ships != nullptr ? ships->GetRows() : std::vector<CWindowHandle*>())
			{
				const auto* entry = static_cast<const CShipEntry*>(row);
				if (entry->OwnsElement(element))
					return entry->GetTooltip();
			}
		}
	}
	else if (name == "modifier_icon")
		return ModifierTooltip(*combat, element);
	return info;
}

CTooltipInfo CNavalCombatView::ModifierTooltip(const CCombat& combat, const CGuiObject& element) const
{
	// The icon set that holds the element tells the side, since both sides use the same element
	// name.
	const bool attacker = m_AttackerIcons->Holds(element);
	if (!attacker && !m_DefenderIcons->Holds(element))
		return {};
	const CCombatSide& side = attacker ? *combat.GetAttacker() : *combat.GetDefender();
	const CCombatSide& other = attacker ? *combat.GetDefender() : *combat.GetAttacker();
	const auto* icon = dynamic_cast<const CIcon*>(&element);
	// An element that is not an icon gets index 0, which matches neither range below and leaves
	// the tooltip empty.
	const int index = icon != nullptr ? icon->GetFrame() : 0;
	CTooltipInfo info;
	if (index == 5 || index == 6)
	{
		// The difference is taken from the hovered side's view, so the same battle reads as a plus
		// on one panel and a minus on the other.
		info.text = Localise1("NAVAL_COMBAT_LEADER", "DATA", FormatSignedPercentColoured(side.GetProwess() - other.GetProwess(), 2, true));
		info.description = Localise2("COMBATEND_DESC_MOD3", "WHO", side.GetCommander()->GetName(), "DIR",
			Localise(side.IsAttacker() ? "CM_OFFENSIVE_EXPL" : "CM_DEFENSIVE_EXPL"));
	}
	else if (index >= 7 && index <= 12)
	{
		const int roll = index - 6;
		info.text = Localise2Mixed("COMBAT_ROLL", "ROLL", roll, "EFFECT",
			FormatSignedPercentColoured(CFixedPoint(roll) * NMilitary::NAVAL_COMBAT_DICE_FACTOR, 2, true));
	}
	return info;
}
