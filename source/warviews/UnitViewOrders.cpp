// The order buttons of the unit panel: when each is shown and enabled, what a click posts, and the tooltips.
#include "warviews/UnitView.h"

#include "application/Idler.h"
#include "country/Country.h"
#include "country/CreateUnitCommand.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "military/AllowedReplaceCommand.h"
#include "military/Army.h"
#include "military/DetachSupplyGuardCommand.h"
#include "military/EvadingCommand.h"
#include "military/ForceMarchCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/InterceptingCommand.h"
#include "military/Leader.h"
#include "military/LoadUnitCommand.h"
#include "military/MarchToGunsCommand.h"
#include "military/Navy.h"
#include "military/ScorchEarthCommand.h"
#include "military/SubUnitTransfer.h"
#include "military/UnloadUnitCommand.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "warviews/DisbandConfirmDialog.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	constexpr int IDEA_MARCH_TO_GUNS = 1;
	constexpr int IDEA_FORCED_MARCH = 4;

	// The common condition for disbanding, splitting off a new unit, evading, detaching a supply
	// guard and choosing a leader.
	bool IsFreeToAct(const CUnit& unit)
	{
		return !unit.IsRetreating() && !unit.IsInCombat();
	}

	// A unit whose tag leads to no country counts as lacking the idea.
	bool HasIdea(const CUnit& unit, int ability)
	{
		const CCountry* country = unit.GetCountry().GetCountry();
		return country != nullptr && country->HasIdeaAbility(ability);
	}

	// False for a navy. An army must be both hidden and under siege; it then can neither board a
	// ship nor have its leader panel opened.
	bool IsHiddenInSiege(const CUnit& unit)
	{
		const CArmy* army = unit.AsArmy();
		return army != nullptr && army->IsHidden() && unit.IsInSiege();
	}

	bool StandsOnLand(const CUnit& unit)
	{
		return unit.GetLocation() != nullptr && unit.GetLocation()->IsLand();
	}

	// The result is one of the states of CCountry, used in two ways: ApplyArmyRules enables the
	// button for SCORCH_ALLOWED alone, and GetOrderTooltipText uses the number as an index to name
	// the reason.
	int GetScorchState(const CUnit& unit)
	{
		const CCountry* country = unit.GetCountry().GetCountry();
		return country != nullptr ? country->CanScorchEarth(unit) : CCountry::SCORCH_NO_IDEA;
	}

	// Takes the text by value so that the note can be added to the caller's temporary.
	std::string WithNavyNote(std::string text, const CUnit& unit)
	{
		if (unit.IsNavy())
			text += "\n" + Localise("OPTION_DISABLED_NAVY");
		return text;
	}
}

// The tests run from the unit to the land: it must be free to act and stand in a land province
// with a usable owner. The player's own land then allows the choice at once. On foreign land the
// two countries must not be at war and neither may have the tag REB, so an army passing through a
// peaceful neighbour can get a commander, and loses that option when war breaks out.
bool CUnitView::CanChooseLeader(const CUnit& unit) const
{
	const CProvince* province = unit.GetLocation();
	if (!IsFreeToAct(unit) || province == nullptr || !province->IsLand())
		return false;
	const CCountryTag& owner = province->GetOwner();
	// Tested before the comparison with the player's tag, so land with such an owner is refused
	// whoever the player is.
	if (owner.GetIndex() == 0 || std::string(owner.GetLetters()) == "XXX")
		return false;
	const CCountryTag& player = m_Panels.GetContext().GetPlayerTag();
	if (owner.GetIndex() == player.GetIndex())
		return true;
	const CCountry* playerCountry = player.GetCountry();
	// A player without a country counts as not at war, which leaves the decision to the REB tests.
	const bool atWar = playerCountry != nullptr && playerCountry->GetWarWith(owner) != nullptr;
	return !atWar && std::string(player.GetLetters()) != "REB" && std::string(owner.GetLetters()) != "REB";
}

// Runs at each Refresh while unit and window exist. Enable tells whether a click is accepted, and
// the elements ending in "_active" tell whether the order is on. The two are independent: a button
// can be disabled while its order still shows as on.
void CUnitView::ApplyButtonRules(const CUnit& unit)
{
	const bool freeToAct = IsFreeToAct(unit);
	const bool garrison = unit.IsGarrison();
	if (const CArmy* army = unit.AsArmy())
		ApplyArmyRules(*army, freeToAct);
	else
		Show("interceptbutton_active", unit.IsIntercepting());
	const CNavy* navy = unit.AsNavy();
	const bool carries = navy != nullptr && navy->GetArmies().GetCount() > 0;
	// An army on board cannot be disbanded, even when it is otherwise free to act.
	const bool aboard = unit.AsArmy() != nullptr && unit.AsArmy()->IsTransported();
	Enable("unitpanel_portrait", CanChooseLeader(unit));
	Enable("forcedMarch", !garrison && unit.CanForceMarch());
	Show("forcedMarch_active", unit.IsForceMarching());
	Enable("evade_combat", !garrison && freeToAct);
	Show("evade_combat_active", unit.IsEvading());
	Show("getReplacements_active", unit.GetReinforcementDefault());
	// With one unit selected, picking it out of the selection would change nothing.
	Enable("select_unit_button", m_Panels.GetState().GetSelectionCount() >= 2);
	Enable("disbandbutton", freeToAct && !aboard);
	// A navy with 3 ships can give up a new unit, but not while an army is aboard.
	Enable("newunitbutton", freeToAct && unit.GetNumSubUnits() >= 2 && !carries);
}

void CUnitView::ApplyArmyRules(const CArmy& army, bool freeToAct)
{
	const bool garrison = army.IsGarrison();
	const bool aboard = army.IsTransported();
	// Loading and disembarking exclude each other, so exactly one of the two buttons is asked to
	// show.
	Show("loadtoshipbutton", !aboard);
	Enable("loadtoshipbutton", PickTransport(army) != nullptr && !IsHiddenInSiege(army));
	Show("disembarkbutton", aboard);
	// The test for being aboard must stay in front, because the transport is read only when it
	// holds. The navy must lie in a land province for the army to get off.
	Enable("disembarkbutton", aboard && army.GetTransport()->GetLocation() != nullptr &&
		army.GetTransport()->GetLocation()->IsLand());
	Enable("detach_supply_guard_button", !garrison && freeToAct && army.GetNumSubUnits() >= 2 &&
		PickSupplyGuardSubUnit(army) != nullptr && !army.IsHidden());
	// Stays enabled while the army fights or retreats, unlike the supply guard button above.
	Enable("retreatToFortress", !garrison);
	// Shows the order to hide, not whether the army is hidden already; those are the separate
	// queries IsHidingInFortress and IsHidden. The click toggles the same order.
	Show("retreatToFortress_active", !garrison && army.IsHidingInFortress());
	Enable("marchToSoundOfGuns", !garrison && HasIdea(army, IDEA_MARCH_TO_GUNS));
	Show("marchToSoundOfGuns_active", army.IsMarchingToGuns());
	Enable("scorchedEarth", !garrison && GetScorchState(army) == CCountry::SCORCH_ALLOWED);
}

// Called at each Refresh to enable the button and again on the click, so it depends on nothing but
// the army and the units in its province.
CNavy* CUnitView::PickTransport(const CArmy& army)
{
	const CProvince* province = army.GetLocation();
	if (province == nullptr)
		return nullptr;
	CNavy* best = nullptr;
	int bestStrength = 0;
	for (CUnit* unit : province->GetUnits())
	{
		CNavy* navy = unit->AsNavy();
		if (navy == nullptr || navy->GetCountry().GetIndex() != army.GetCountry().GetIndex() || !navy->CanTransport(army))
			continue;
		// A navy of total strength 12 with 5 in transports counts as 7.
		const int warships = navy->GetTotalStrengthInt() - navy->GetStrengthOfType(SUBUNIT_TRANSPORT);
		// The null test lets in a first navy with no warships, which could not beat the starting
		// value of 0. The strict comparison keeps the earlier navy on a tie: of 4, 7 and 7 the
		// second one is chosen.
		if (best == nullptr || warships > bestStrength)
		{
			best = navy;
			bestStrength = warships;
		}
	}
	return best;
}

void CUnitView::OnNewUnit()
{
	CUnit* unit = GetUnit();
	// One new unit at a time: further clicks do nothing while the last one is awaited.
	if (unit == nullptr || m_Panels.IsNewUnitPending())
		return;
	// The id is made here and sent with the command, so the panels know in advance which unit to
	// wait for.
	CIdPair id;
	MakeDynamicId(id);
	CIdler& state = m_Panels.GetState();
	state.ClearSelection();
	state.AddToSelection(unit);
	// Recorded before the command is posted, so the wait is already in place when the unit
	// appears. Refresh checks on it through CheckPendingNewUnit.
	m_Panels.SetPendingNewUnit(id);
	// Province 0 is sent when the unit has no location.
	const int province = unit->GetLocation() != nullptr ? unit->GetLocation()->GetId() : 0;
	Post(std::make_unique<CCreateUnitCommand>(unit->GetCountry(), province, id, unit->IsNavy(), false, unit));
}

void CUnitView::OnLoadClick()
{
	const CUnit* unit = GetUnit();
	const CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
	if (army == nullptr)
		return;
	// The navy is chosen anew at the click, since the one that enabled the button may have moved
	// or filled up since the last Refresh. If none is left, nothing is posted.
	if (const CNavy* navy = PickTransport(*army))
		Post(std::make_unique<CLoadUnitCommand>(*army, *navy));
}

void CUnitView::OnDisembarkClick()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CUnloadUnitCommand>(*unit));
}

// Posts no command itself; the click just adds a popup for the unit.
void CUnitView::OnDisbandClick()
{
	m_Panels.GetContext().AddPopup(std::make_unique<CDisbandConfirmDialog>(m_Panels.GetContext(), GetUnit()));
}

// A right click on the same button goes to OnRightSelect instead, which keeps this unit and drops
// the others.
void CUnitView::OnRemoveClick()
{
	m_Panels.GetLeaderPanel().CloseFor(this);
	m_Panels.GetState().DeselectLater(GetUnit());
}

void CUnitView::OnSelectOnly()
{
	CIdler& state = m_Panels.GetState();
	// Cleared even when the unit is gone, which then leaves nothing selected.
	state.ClearSelection();
	if (CUnit* unit = GetUnit())
		state.AddToSelection(unit);
}

// This and the other toggles post the opposite of the state read at the click and change nothing
// in the view. The button's mark follows at a Refresh after the unit's state has changed. A second
// click before that posts the same value again and does not cancel the first.
void CUnitView::OnHideToggle()
{
	const CUnit* unit = GetUnit();
	if (unit != nullptr && unit->AsArmy() != nullptr)
		Post(std::make_unique<CHideInFortressCommand>(*unit, !unit->AsArmy()->IsHidingInFortress()));
}

void CUnitView::OnEvadeToggle()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CEvadingCommand>(*unit, !unit->IsEvading()));
}

void CUnitView::OnMarchToGunsToggle()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CMarchToGunsCommand>(*unit, !unit->IsMarchingToGuns()));
}

void CUnitView::OnForcedMarchToggle()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CForceMarchCommand>(*unit, !unit->IsForceMarching()));
}

void CUnitView::OnInterceptToggle()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CInterceptingCommand>(*unit, !unit->IsIntercepting()));
}

void CUnitView::OnScorchEarth()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CScorchEarthCommand>(*unit));
}

// ApplyButtonRules sets no enabled state for this button, only its mark, so a garrison or a
// fighting unit can switch it too.
void CUnitView::OnReplacementsToggle()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CAllowedReplaceCommand>(*unit, !unit->GetReinforcementDefault()));
}

void CUnitView::OnDetachSupplyGuard()
{
	if (const CUnit* unit = GetUnit())
		Post(std::make_unique<CDetachSupplyGuardCommand>(*unit));
}

void CUnitView::OnPortraitClick()
{
	const CUnit* unit = GetUnit();
	// CanChooseLeader does not look at the siege, so it is tested here: the portrait can be
	// enabled and the click still opens nothing.
	if (unit == nullptr || IsHiddenInSiege(*unit))
		return;
	// Uses the same slot as the portrait in RefreshFigures. Passing this view as the opener lets
	// CloseFor close the panel again for this view and not for another.
	m_Panels.GetLeaderPanel().Open(unit, unit->IsArmy() ? CUnit::SLOT_COMMANDER : 0, this);
}

void CUnitView::OnEmbarkedClick()
{
	CIdler& state = m_Panels.GetState();
	const CUnit* unit = GetUnit();
	if (unit == nullptr || unit->AsNavy() == nullptr)
	{
		state.DeselectLater(nullptr);
		return;
	}
	// The selection moves from the navy to the armies it carries; the navy itself is no longer
	// part of it.
	state.ClearSelection();
	for (CArmy* army : unit->AsNavy()->GetArmies())
		state.AddToSelection(army);
}

// Picks the text by the element's name and the unit's state. An empty result means there is
// nothing to say here, and GetTooltip then decides whether to go on looking.
std::string CUnitView::GetOrderTooltipText(const std::string& name, const CUnit& unit) const
{
	const CArmy* army = unit.AsArmy();
	if (name == "getReplacements")
		return Localise(unit.GetReinforcementDefault() ? "REPLACEMENT_UNIT_TIP" : "NOT_REPLACEMENT_UNIT_TIP");
	if (name == "interceptbutton")
		return Localise(unit.IsIntercepting() ? "INTERCEPTING_UNIT_TIP" : "NOT_INTERCEPTING_UNIT");
	// An order that is on is reported first, so the missing idea is named only while the order is
	// off.
	if (name == "marchToSoundOfGuns")
		return WithNavyNote(Localise(unit.IsMarchingToGuns() ? "MARCHGUNS_ON_UNIT"
			: HasIdea(unit, IDEA_MARCH_TO_GUNS) ? "MARCHGUNS_OFF_UNIT" : "MARCHGUNS_NO_IDEA"), unit);
	if (name == "retreatToFortress")
	{
		// The first matching case wins. A garrison comes before all else, and an army already
		// hidden comes before one that merely has the order. With the order on, fort level 0 gives
		// the text about the missing fortress and level 2 the plain one, as does a unit without a
		// location.
		const char* key = "HIDE_IN_FORTRESS";
		if (unit.IsGarrison())
			key = "GARRISON_ALWAYS_IN_FORT";
		else if (army != nullptr && army->IsHidden())
			key = "STOP_HIDE_IN_FORTRESS_HIDDEN";
		else if (army != nullptr && army->IsHidingInFortress())
			key = unit.GetLocation() != nullptr && unit.GetLocation()->GetFortLevel() < 1 ? "STOP_HIDE_IN_FORTRESS_NO_FORTRESS"
				: "STOP_HIDE_IN_FORTRESS";
		return WithNavyNote(Localise(key), unit);
	}
	if (name == "scorchedEarth")
	{
		// The order of the keys must follow the numbers of CCountry's scorch states. The clamp
		// keeps a state outside 0 to 5 from reading past the array.
		static const char* const keys[] = {"SCORCH_ON_UNIT", "NEED_SCORCH_IDEA", "ALREADY_SCORCHED",
			"NEEDS_TO_OWN_AND_CONTROL_TO_SCORCH", "NOT_AT_WAR_SCORCH", "RETREATING_SCORCH"};
		const int state = std::clamp(GetScorchState(unit), 0, 5);
		return WithNavyNote(Localise(keys[state]), unit);
	}
	// Reasons go from the general to the particular: a unit whose country has the idea but that
	// cannot march now gets the "cantdo" text, and without the idea that is the reason given.
	if (name == "forcedMarch")
		return WithNavyNote(Localise(unit.IsForceMarching() ? "UNDER_FORCE_MARCH_TIP"
			: !HasIdea(unit, IDEA_FORCED_MARCH) ? "NO_IDEA_FORCE_MARCH_TIP"
			: !unit.CanForceMarch() ? "NO_FORCE_MARCH_CANTDO_TIP" : "NO_FORCE_MARCH_TIP"), unit);
	if (name == "evade_combat")
		return Localise(unit.IsEvading() ? "EVADING_FIGHT_TIP" : "NO_EVADING_FIGHT_TIP");
	if (name == "army_shield")
		return Localise2("ARMY_SHIELD", "TYPE", Localise(unit.IsArmy() ? "ARMY" : "NAVY"), "WHO",
			unit.GetCountry().GetAdjective());
	if (name == "detach_supply_guard_button")
		return WithNavyNote(Localise("DETACH_SUPPLY_GUARD"), unit);
	if (name == "morale_frame_top")
		return Localise2("MORALE_FRAME", "VALUE", FixedPointToDisplayString(unit.GetMorale(), 1), "MAX",
			FixedPointToDisplayString(unit.GetMaxMorale(), 1));
	// In other cases the result stays empty for these two names, and GetTooltip returns it as it
	// is.
	if ((name == "leader_button" || name == "unitleader") && unit.IsNavy() && !StandsOnLand(unit))
		return Localise("CANNOT_CHANGE_LEADER_AT_SEA");
	return std::string();
}

std::string CUnitView::GetOrderTooltipDescription(const std::string& name, const CUnit& unit) const
{
	static const std::pair<const char*, const char*> plain[] = {{"getReplacements", "REPLACEMENT_UNIT_DESC"},
		{"interceptbutton", "INTERCEPT_UNIT_DESC"}, {"marchToSoundOfGuns", "MARCHGUNS_UNIT_DESC"},
		{"retreatToFortress", "HIDE_IN_FORTRESS_DESC"}, {"scorchedEarth", "SCORCH_UNIT_DESC"},
		{"detach_supply_guard_button", "DETACH_SUPPLY_GUARD_DELAYED"}};
	// Compares contents, since name is a std::string. Names that need values from the unit or its
	// country are handled below the table.
	for (const auto& [element, key] : plain)
		if (name == element)
			return Localise(key);
	if (name == "forcedMarch")
		return unit.AsArmy() != nullptr ? unit.AsArmy()->GetForcedMarchText() : std::string();
	if (name == "evade_combat")
		return Localise2Text("EVADING_FIGHT_DESC", "DATA1", unit.GetEvasionBase(), "DATA2", unit.GetEvasionSkill());
	if (name == "morale_frame_top")
	{
		const CCountry* country = unit.GetCountry().GetCountry();
		return country == nullptr ? std::string() : unit.IsArmy() ? country->GetLandMoraleText() : country->GetNavalMoraleText();
	}
	return std::string();
}

// Searches from the fixed to the general: texts that need no unit, then the portrait, then the
// orders, and last the text about the armies aboard. The fixed texts therefore also work when the
// unit is gone.
CTooltipInfo CUnitView::GetTooltip(const CGuiObject& element) const
{
	// Each row holds the text key in its first pair and the description key in its second, whose
	// first string is not read. Keys are stored, not texts, so they are localised at each call.
	static const std::pair<const char*, const char*> fixed[][2] = {
		{{"newunitbutton", "NEW_UNIT"}, {"", "NEW_UNIT_DRO"}},
		{{"loadtoshipbutton", "LOADSHIP_UNIT_TIP"}, {"", "LOADSHIP_UNIT_DESC"}},
		{{"disembarkbutton", "UNLOAD_UNIT_TIP"}, {"", "UNLOAD_UNIT_DESC"}},
		{{"disbandbutton", "DISBAND_UNIT"}, {"", "DISBAND_UNIT_DRO"}},
		{{"splithalfbutton", "SPLIT_UNIT"}, {"", "SPLIT_UNIT_DRO"}},
		{{"select_unit_button", "SELECT_UNIT"}, {"", "SELECT_UNIT_DRO"}},
	};
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	for (const auto& row : fixed)
		if (name == row[0].first)
		{
			info.text = Localise(row[0].second);
			info.description = Localise(row[1].second);
			return info;
		}
	const CUnit* unit = GetUnit();
	if (unit != nullptr && name == "unitpanel_portrait")
	{
		const CLeader* leader = unit->GetFlankLeader(unit->IsArmy() ? CUnit::SLOT_COMMANDER : 0);
		if (leader == nullptr)
			return info;
		// A placeholder leader can stand in the slot, and it gets the invitation to choose one
		// instead of a leader's own tooltip.
		if (!leader->IsReal())
		{
			info.text = Localise("NO_LEADER");
			info.description = Localise("UNITVIEW_PORTRAIT_TOOLTIP_DELAYED");
			return info;
		}
		return leader->GetTooltip();
	}
	if (unit != nullptr)
	{
		info.text = GetOrderTooltipText(name, *unit);
		info.description = GetOrderTooltipDescription(name, *unit);
		// The two leader names return even with nothing to show; otherwise they would go on to the
		// text about embarked units.
		if (!info.text.empty() || !info.description.empty() || name == "leader_button" || name == "unitleader")
			return info;
	}
	// Reads the counts that RefreshEmbarked wrote into the window, so the tooltip agrees with the
	// numbers on screen. A missing text box gives an empty value.
	auto textOf = [this](const char* element) {
		const auto* box = dynamic_cast<const CTextBox*>(Find(element));
		return box != nullptr ? box->GetText() : std::string();
	};
	info.text = Localise("EMBARKED_UNIT");
	info.description = Localise2("EMBARKED_UNIT_DELAYED", "UNIT_COUNT", textOf("unit_count"), "REGIMENT_COUNT",
		textOf("regiment_count"));
	return info;
}
