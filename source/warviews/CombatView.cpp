/*
 * Shows a battle in the "combat" window: its name and terrain, and a panel for the attacker and
 * one for the defender. Refresh fills the whole window, while Update fills the two panels again
 * when the game date has changed. Both go through UpdateSide, which finds the panel by name and
 * hands it on to UpdateModifiers, UpdateReserve and UpdateFlank. The same elements are reused for
 * whatever battle is shown, so values that no longer apply have to be blanked or hidden, not just
 * left unwritten.
 */
#include "warviews/CombatView.h"

#include <algorithm>

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "map/TerrainCategory.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/CombatCommand.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/CombatEvent.h"
#include "rules/Defines.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"
#include "warviews/CombatModifierIcons.h"

namespace
{
	// The totals of the land types 0 to 6, in type order.
	const char* const LAND_TYPE_TOTALS[] = {"guard_total", "infantry_total", "militia_total", "irregular_total",
		"cavalry_total", "artillery_total", "supply_total"};
	// Runs parallel to LAND_TYPE_TOTALS; UpdateSide walks both with one index from 0 to 6, so they
	// need the same length and order.
	const char* const LAND_TYPE_ICONS[] = {"guard", "infantry", "militia", "irregular", "cavalry", "artillery", "supply"};
	// The reserve's two retreat orders, whose arrow points the other way.
	constexpr int RESERVE_RETREAT = 7;
	constexpr int RESERVE_RETREAT_FRONTAGE = 8;

	int TotalOf(const CCombatFlank& flank)
	{
		CSubUnitTypeCounts counts;
		flank.GetTypeCounts(counts);
		return counts.GetTotal();
	}

	// The frame of a morale bar: the morale times 100, rounded; at least the first frame, as frame 0 would run
	// the sprite's animation.
	int MoraleFrame(CFixedPoint morale)
	{
		return std::max((morale * CFixedPoint(100)).ToInt(), 1);
	}

	// Where the flank's target lies: 2 straight ahead, 3 to the right of the screen, 1 to the left.
	int DirectionFrame(int flank, int target)
	{
		if (target == flank)
			return 2;
		// Flank 1 stands at the left edge and flank 2 at the right, so a target other than their
		// own lies to one side whatever it is. Just flank 0 in the middle has to look at the
		// target: 2 gives frame 3, and 1 gives frame 1.
		if (flank == 1)
			return 3;
		if (flank == 2)
			return 1;
		return target == 2 ? 3 : 1;
	}

	const CUnit* ShownArmy(const CCombatSide& side, const CLeader* commander)
	{
		// The commander's own unit stands for the side if the leader is real and has one.
		// Otherwise it is the side's first unit, and null if the side has none.
		if (commander != nullptr && commander->IsReal() && commander->GetUnit() != nullptr)
			return commander->GetUnit();
		return side.GetUnits().IsEmpty() ? nullptr : *side.GetUnits().begin();
	}
}

CCombatView::CCombatView(CViewContext& context)
	: CCombatWindowView(context, "combat")
{
	CreateHiddenWindow();
}

void CCombatView::Refresh(const CCombat& combat)
{
	if (m_Window == nullptr)
		return;
	m_Window->SetScope("CombatView");
	SetBattleText(*m_Window, "label_battlename", combat.GetCombatName());
	UpdateSide(*combat.GetAttacker(), "attacker");
	UpdateSide(*combat.GetDefender(), "defender");
	if (CIcon* terrain = FindBattleIcon(*m_Window, "combat_terrain"))
	{
		// The sprite name is built from the terrain's script name, so a terrain category needs a
		// sprite named to match.
		if (combat.GetTerrain() != nullptr)
			terrain->SetSpriteByName("GFX_combatterrain_" + combat.GetTerrain()->GetScriptName());
		terrain->Show();
	}
}

void CCombatView::Update()
{
	const CCombat* combat = GetCombat();
	if (m_Window == nullptr || combat == nullptr)
		return;
	const CDate& now = CGameState::GetInstance()->GetDate();
	// The panels are filled again just when the date has moved, which spares the work on calls
	// within the same date. Refresh does not set m_LastRefresh, so the first Update after it may
	// fill them once more.
	if (now != m_LastRefresh)
	{
		m_LastRefresh = now;
		UpdateSide(*combat->GetAttacker(), "attacker");
		UpdateSide(*combat->GetDefender(), "defender");
	}
	// Stands outside the date test, so it is set on each call that has a battle. The element shows
	// until the battle has lasted its minimum days.
	ShowBattleElement(*m_Window, "combat_may_retreat", !combat->HasLastedMinDays());
}

void CCombatView::UpdateSide(const CCombatSide& side, const std::string& panelName)
{
	CFixedWindow* panel = m_Window->GetSubWindow(panelName);
	const CCombat* combat = side.GetCombat();
	if (panel == nullptr || combat == nullptr)
		return;
	UpdateModifiers(*combat, side, *panel);
	CSubUnitTypeCounts counts;
	side.GetTypeCounts(counts);
	const CLeader* commander = side.GetCommander();
	const CUnit* army = ShownArmy(side, commander);
	// -1 stands for a side without an army and tells UpdateFlank to leave the flank's flag alone.
	const int countryIndex = army != nullptr ? army->GetCountry().GetIndex() : -1;
	SetBattleText(*panel, "army_name", army != nullptr ? army->GetName() : std::string());
	if (army != nullptr)
		CViewContext::SetFlagElement(FindElement(*panel, "shield"), countryIndex);
	SetBattleText(*panel, "stacks_amount", IntToString(side.GetUnits().GetCount()));
	ShowBattleElement(*panel, "army_leader_portrait", true);
	for (int type = 0; type < 7; ++type)
	{
		if (combat->GetKind() == CCombat::KIND_LAND)
			SetBattleText(*panel, LAND_TYPE_TOTALS[type], CountOrEmpty(counts.GetCurrent(type)));
		if (CGuiObject* icon = FindElement(*panel, LAND_TYPE_ICONS[type]))
			icon->SetScope("CombatView");
	}
	SetBattleText(*panel, "units_total", IntToString(counts.GetTotal()));
	UpdateReserve(side, *panel, panelName == "attacker");
	for (int flank = 0; flank < 3; ++flank)
		UpdateFlank(side, flank, *panel, countryIndex);
}

void CCombatView::UpdateReserve(const CCombatSide& side, CFixedWindow& panel, bool attackerPanel)
{
	const CCombatFlank& reserve = side.GetFlank(CCombatFlank::RESERVES);
	const int strength = TotalOf(reserve);
	SetBattleText(panel, "reserve_strength", strength < 1 ? std::string() : IntToString(strength));
	ShowBattleElement(panel, "reserve_morale", strength >= 1);
	if (strength >= 1)
		SetBattleIconFrame(panel, "reserve_morale", MoraleFrame(reserve.GetMorale()));
	// Indicators and arrows go back to their neutral state first. Otherwise the arrow of an
	// earlier order would stay when the reserve has no order now, or has turned to another flank.
	for (int flank = 0; flank < 3; ++flank)
	{
		const std::string name = GetFlankName(flank);
		SetBattleIconFrame(panel, "reserve_indicator_" + name, 1);
		ShowBattleElement(panel, "reserve_arrow_" + name, false);
	}
	const int order = side.GetLastReserveChoice();
	const int target = side.GetReserveFlank();
	// Order 0 means that no choice was made, and a target outside 0 to 2 names none of the three
	// flanks that have an indicator and an arrow.
	if (order == 0 || target < 0 || target > 2)
		return;
	const std::string name = GetFlankName(target);
	SetBattleIconFrame(panel, "reserve_indicator_" + name, 2);
	ShowBattleElement(panel, "reserve_arrow_" + name, true);
	const bool retreat = order == RESERVE_RETREAT || order == RESERVE_RETREAT_FRONTAGE;
	// The panels mirror each other. An advance is frame 2 for the attacker and frame 1 for the
	// defender; a retreat is frame 1 for the attacker and frame 2 for the defender.
	SetBattleIconFrame(panel, "reserve_arrow_" + name, retreat == attackerPanel ? 1 : 2);
}

void CCombatView::UpdateFlank(const CCombatSide& side, int flank, CFixedWindow& panel, int countryIndex)
{
	const CCombatFlank& data = side.GetFlank(flank);
	const std::string name = GetFlankName(flank);
	const int strength = TotalOf(data);
	const bool present = strength != 0;
	// Visibility is settled for both cases before the early return below, so a flank that has just
	// lost its last unit hides its pictures and shows the destroyed mark.
	for (const char* suffix : {"_portrait", "_shield", "_tactic", "_morale"})
		ShowBattleElement(panel, name + suffix, present);
	ShowBattleElement(panel, name + "_flank_destroyed", !present);
	SetBattleText(panel, name + "_strength", present ? IntToString(strength) : std::string());
	const CCombatEvent* event = data.GetEvent();
	ShowBattleElement(panel, name + "_event", present && event != nullptr);
	ShowBattleElement(panel, name + "_retreat", present && data.IsRetreatingInPursuit());
	// At most one of the three phase pictures is visible, the one of the flank's current phase.
	// The same picture gets the direction frame at the end of this method.
	for (int phase = 0; phase < 3; ++phase)
		ShowBattleElement(panel, name + "_" + GetCombatPhaseName(phase), present && phase == data.GetPhase());
	if (!present)
		return;
	if (countryIndex >= 0)
		CViewContext::SetFlagElement(FindElement(panel, name + "_shield"), countryIndex);
	if (event != nullptr)
		SetBattleIconFrame(panel, name + "_event", event->GetSprite());
	if (data.GetCommand() != nullptr)
		SetBattleIconFrame(panel, name + "_tactic", data.GetCommand()->GetSprite());
	SetBattleIconFrame(panel, name + "_morale", MoraleFrame(data.GetMorale()));
	CFixedPoint bonus;
	CFixedPoint morale;
	data.GetLeaderBonuses(bonus, morale);
	// The bonus is a factor with 1 as neutral, so 1 is taken off before it is shown as a
	// percentage: 1.15 reads as plus 15 percent.
	SetBattleText(panel, name + "_leader_attackbonus", FormatSignedPercentColoured(bonus - FIXED_1, 1, true));
	SetBattleText(panel, name + "_leader_defensebonus", FormatSignedPercentColoured(bonus - FIXED_1, 1, true));
	SetBattleIconFrame(panel, name + "_" + GetCombatPhaseName(data.GetPhase()), DirectionFrame(flank, data.GetTarget()));
}

void CCombatView::UpdateModifiers(const CCombat& combat, const CCombatSide& side, CFixedWindow& panel)
{
	CCombatModifierIcons& icons = side.IsAttacker() ? *m_AttackerIcons : *m_DefenderIcons;
	// Numbers the icons without gaps, as Set needs it, whichever of the modifiers apply.
	int next = 0;
	// The dice icon is present for either side and comes first. Its frame is 6 plus the roll, so a
	// roll of 3 shows frame 9, clear of frames 1 to 4 used below.
	icons.Set(panel, next++, 6 + side.GetDice());
	// Supply and support show an icon for a factor on either side of 1, while frontage shows one
	// just when it is below 1.
	if (side.GetSupplyFactor() != FIXED_1)
		icons.Set(panel, next++, 2);
	if (side.GetSupportFactor() != FIXED_1)
		icons.Set(panel, next++, 1);
	if (side.GetFrontageFactor() < FIXED_1)
		icons.Set(panel, next++, 3);
	if (side.IsAttacker() && combat.GetCrossing() != CCombat::CROSSING_NONE)
		icons.Set(panel, next++, 4);
	// If the last refresh used four icons and this one uses two, next is 2 and the icons at 2 and
	// 3 are hidden. The layout follows because Set may have made windows that have no place yet.
	icons.HideFrom(next);
	icons.Layout("combat_modifier_");
}
