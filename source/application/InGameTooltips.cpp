/*
 * Turns the GUI element under the mouse into a tooltip record by trying an ordered list of builder
 * methods. Build first offers the element to the message settings and the ledger, then walks the
 * first table until a builder returns true; that table ends in a row that accepts everything and
 * hands over to the in-game state. BuildFallback walks the second table in the same way. Builders
 * share one CTooltipInfo, filling its short text and its longer description, and read the game
 * through m_State and the game state singleton. Returning true with nothing written is a valid
 * answer: it ends the search with an empty tooltip.
 */
#include "application/InGameTooltips.h"

#include "application/ComputedTooltips.h"
#include "application/ElementScreenPosition.h"
#include "application/GameMenu.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "application/InGameViews.h"
#include "application/MessageSettingRow.h"
#include "application/MessageSettingsPage.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryListText.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageType.h"
#include "gamestate/PlayerInfo.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapIcons.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"

#include <algorithm>

namespace
{
using ETO = ETooltipOwner;

// Compared with the whole scope before any table is searched, so no table row needs to list it.
const char* const MESSAGE_SETTING_SCOPE = "message_setting_item";
// The chat players' shields carry this scope; their tooltip comes from the in-game state's chat list.
const char* const CHAT_PLAYER_SCOPE = "chatplayer";
// ProvinceDecision compares exactly 7 characters against this prefix; changing its length means
// changing that number too.
const char* const PROVINCE_DECISION_PREFIX = "provdec";
// Twelve characters with the underscore. WarButton uses that length both to compare the prefix and
// to cut it off.
const char* const WAR_BUTTON_PREFIX = "waroverview_";
// Put before the element's type name to form a localisation key: "msg_combat" gives
// "SIDEMENU_msg_combat".
const char* const SIDE_MENU_PREFIX = "SIDEMENU_";

// Exact, case-sensitive match. An empty list matches nothing here; Dispatch handles the rows that
// list neither scopes nor types by itself.
bool TooltipListsName(const std::vector<std::string>& names, const std::string& name)
{
	return std::find(names.begin(), names.end(), name) != names.end();
}

// Index 0 gives null just as an index past the end does: with 5 entries only 1 to 4 can yield a
// country. WarButton relies on this, since 0 is also its value for a scope it can't read.
const CCountry* TooltipCountryAt(int index)
{
	const std::vector<CCountry*>& countries = CGameState::GetInstance()->GetCountries();
	return index > 0 && index < static_cast<int>(countries.size()) ? countries[index] : nullptr;
}

// "§G" for a score of 0 or more, "§R" below.
std::string ScoreColour(int score)
{
	// The escape ends at G and R because they are not hexadecimal digits. A colour letter from A
	// to F written directly after \xA7 would be absorbed into the escape, so it would need a split
	// literal.
	return score >= 0 ? "\xA7G" : "\xA7R";
}
}

// Keeps a reference to the state, which must therefore outlive this object.
CInGameTooltips::CInGameTooltips(CInGameIdler& state) : m_State(state) {}

// The first table. Order decides between rows that could both match: a "closebutton" inside the
// "outliner" scope goes to the outliner's row, which stands before the general "closebutton" row.
// A row's number is its position from 1, so inserting or removing a row above the chat shields'
// row requires changing CHAT_PLAYER_ROW with it.
const std::vector<CInGameTooltips::SRow>& CInGameTooltips::GetRows()
{
	using T = CInGameTooltips;
	// Built once, on the first call. Fields are filled by position: scopes, types, builder, text,
	// delayed, owner, figure; the nullptr and {} entries only hold the places before a later
	// field. Which fields must be set depends on the builder: PlayerFigure calls figure without a
	// null check, and the view builders read owner. Rows with two empty name lists are tried for
	// every element that gets that far, so their builder alone decides, and the last one accepts
	// whatever is left.
	static const std::vector<SRow> rows = {
		{{"tutorial"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::TUTORIAL},
		{{"SingleUnitPanel", "unitpanel_typeicon"}, {}, &T::UnitPanel},
		{{"subunit_detail"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::SINGLE_UNIT_PANEL},
		{{"reorgpanel"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::REORG_WINDOW},
		{{"singleunit_typeicon"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::SINGLE_UNIT_PANEL},
		{{"flankdesigner", "flankdesigner_typeicon", "flankdesigner_entry_typeicon", "SingleUnitPanel_FlankHeader"}, {},
			&T::ViewAlways, nullptr, nullptr, ETO::FLANK_DESIGNER},
		{{}, {"consolidate_button", "attach_to_region_button", "detach_from_region_button"}, &T::ViewAlways, nullptr, nullptr,
			ETO::SINGLE_UNIT_PANEL},
		{{}, {"leader_type", "leader_types"}, &T::ViewAlways, nullptr, nullptr, ETO::LEADER},
		{{}, {}, &T::ViewIfAnswered, nullptr, nullptr, ETO::MODIFIER_LIST},
		{{"diplo_message"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::DIPLO_MESSAGES},
		{{"outliner"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::OUTLINER},
		{{}, {"LandDominant_shield", "LandDominant_progress", "LandDominant_no_country"}, &T::PlayerFigure, nullptr, nullptr,
			{}, [](const CCountry& c) { return CComputedTooltips::BuildDominance(*CGameState::GetInstance(), c, false); }},
		{{}, {"NavDominant_shield", "NavDominant_progress", "NavDominant_no_country"}, &T::PlayerFigure, nullptr, nullptr,
			{}, [](const CCountry& c) { return CComputedTooltips::BuildDominance(*CGameState::GetInstance(), c, true); }},
		{{}, {"closebutton"}, &T::FixedText, "CLOSE"},
		{{}, {"remove_unit_from_selection_button"}, &T::FixedText, "RIGHTCLICK_FOR_ONLY_THIS_UNIT"},
		{{"navy_option", "CombatView"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::COMBAT_VIEWS},
		{{}, {"shield"}, &T::ChatPlayer},
		{{"alert_scope"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::ALERTS},
		{{}, {"icon_gold", "text_gold"}, &T::PlayerFigure, nullptr, nullptr, {}, &CComputedTooltips::BuildMoney},
		{{}, {"icon_prestige", "text_prestige"}, &T::PlayerFigure, nullptr, nullptr, {}, &CComputedTooltips::BuildPrestige},
		{{}, {"icon_land", "text_land"}, &T::PlayerFigure, nullptr, nullptr, {},
			[](const CCountry& c) { return CComputedTooltips::BuildDominanceShare(c, false); }},
		{{}, {"icon_naval", "text_naval"}, &T::PlayerFigure, nullptr, nullptr, {},
			[](const CCountry& c) { return CComputedTooltips::BuildDominanceShare(c, true); }},
		{{}, {"icon_manpower", "text_manpower"}, &T::PlayerFigure, nullptr, nullptr, {}, &CComputedTooltips::BuildManpower},
		{{}, {"icon_diplomat", "text_diplomats"}, &T::PlayerFigure, nullptr, nullptr, {}, &CComputedTooltips::BuildDiplomats},
		{{}, {"icon_warExhaustion", "text_warExhaustion"}, &T::PlayerFigure, nullptr, nullptr, {},
			&CComputedTooltips::BuildWarExhaustion},
		{{}, {"domestic_military_morale_value"}, &T::PlayerFigure, nullptr, nullptr, {},
			[](const CCountry& c) { return CComputedTooltips::BuildMorale(c, false); }},
		{{}, {"domestic_military_morale_value_naval"}, &T::PlayerFigure, nullptr, nullptr, {},
			[](const CCountry& c) { return CComputedTooltips::BuildMorale(c, true); }},
		{{"province_view", "diplomacy_view"}, {"cb_icon", "cb_name", "cb_banner"}, &T::ViewAlways, nullptr, nullptr,
			ETO::PROVINCE_VIEW},
		{{"buildarmy_view"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::PROVINCE_VIEW},
		{{}, {"army_size"}, &T::UnitOfElement, "army_size"},
		{{}, {"unitattrition"}, &T::UnitOfElement, "unitattrition"},
		{{}, {"supply_frame"}, &T::UnitOfElement, "supply_frame"},
		{{}, {"unitleader"}, &T::UnitOfElement, "unitleader"},
		{{}, {"domestictext_culture"}, &T::PlayerFigure, nullptr, nullptr, {}, &CComputedTooltips::BuildCulture},
		{{}, {"button_recruit_admiral"}, &T::Recruit, "RECRUIT_ADMIRAL_IRO", "RECRUIT_ADMIRAL_DRO"},
		{{}, {"button_recruit_general"}, &T::Recruit, "RECRUIT_GENERAL_IRO", "RECRUIT_GENERAL_DRO"},
		{{}, {"EventOptionButton"}, &T::EventOption},
		{{}, {"mergebutton"}, &T::SelectionCount, "MERGE_UNITS", "MERGE_UNITS_DRO"},
		{{}, {"reorganizebutton"}, &T::SelectionCount, "REORGANISE_UNITS", "REORGANISE_UNITS_DRO"},
		{{}, {"close_all_button"}, &T::FixedText, "CLOSE_ALL"},
		{{}, {"transferbutton"}, &T::FixedText, "TRANSFER_SUB", "TRANSFER_SUB_DRO"},
		{{}, {"dice"}, &T::FixedText, "COMBAT_DICE"},
		{{}, {"shock"}, &T::FixedText, "COMBAT_SHOCK"},
		{{}, {"fire"}, &T::FixedText, "COMBAT_FIRE"},
		{{}, {"terrain"}, &T::FixedText, "COMBAT_TERRAIN"},
		{{}, {"crossing"}, &T::FixedText, "COMBAT_CROSSING"},
		{{}, {"modifier_icon"}, &T::CountryModifier},
		{{}, {"province_modifier"}, &T::ProvinceModifier},
		{{}, {"zoom_in"}, &T::FixedText, "ZOOM_IN"},
		{{}, {"zoom_out"}, &T::FixedText, "ZOOM_OUT"},
		{{"siegeview"}, {}, &T::ViewIfAnswered, nullptr, nullptr, ETO::SIEGE_VIEW},
		{{}, {"ledger_relations"}, &T::FixedText, "LEDGER_RELATIONS"},
		{{"ledger_flags"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::LEDGER_FLAGS},
		{{}, {}, &T::ViewIfAnswered, nullptr, nullptr, ETO::PEACE_VIEW},
		{{}, {"button_home"}, &T::FixedText, "M_HOME_BUTTON"},
		{{}, {"button_gotofocus"}, &T::FocusButton, "M_FOCUS_BUTTON", "M_FOCUS_BUTTON_NO"},
		{{}, {"button_goto"}, &T::FixedText, "M_GOTO_BUTTON"},
		{{}, {"msg_combat", "msg_diplo", "msg_trade", "msg_government", "msg_event"}, &T::SideMenu},
		{{}, {"ledger_button"}, &T::FixedText, "M_LEDGER_BUTTON"},
		{{}, {"menu_button"}, &T::FixedText, "M_MENU_BUTTON"},
		{{}, {}, &T::Fallback},
	};
	return rows;
}

// The second table, numbered separately from 1. Specific rows must stay above the nameless ones
// that could swallow them: ProvinceDecision stands nameless in the middle because it checks the
// scope's prefix itself, while the last row accepts everything, so a row added below it would
// never be reached.
const std::vector<CInGameTooltips::SRow>& CInGameTooltips::GetFallbackRows()
{
	using T = CInGameTooltips;
	// The truce heading uses FixedText because its keys, LEDGER_TRUCE_S and LEDGER_TRUCE_L, are
	// not its scope plus a suffix, as LedgerHeading would build them.
	static const std::vector<SRow> rows = {
		{{"unit_mapicon", "unit_naval_mapicon", "combat_mapicon", "city_mapicon", "rallypoint_mapicon"}, {}, &T::MapIcon},
		{{"country_view", "vic_condition_entry"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::COUNTRY_SCREEN},
		{{"hints"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::HINTS},
		{{}, {"nu_unit_type_1", "nu_unit_type_1_value", "nu_unit_type_1_count"}, &T::FixedText, "BIG_SHIP"},
		{{}, {"nu_unit_type_2", "nu_unit_type_2_value", "nu_unit_type_2_count"}, &T::FixedText, "LIGHT_SHIP"},
		{{}, {"nu_unit_type_3", "nu_unit_type_3_value", "nu_unit_type_3_count"}, &T::FixedText, "GALLEY"},
		{{}, {"nu_unit_type_4", "nu_unit_type_4_value", "nu_unit_type_4_count"}, &T::FixedText, "TRANSPORT"},
		{{}, {"lu_unit_type_1", "lu_unit_type_1_value", "lu_unit_type_1_count"}, &T::FixedText, "INFANTRY"},
		{{}, {"lu_unit_type_3", "lu_unit_type_3_value", "lu_unit_type_3_count"}, &T::FixedText, "ARTILLERY"},
		{{"LEDGER_NATION_STATISTICS_SHILEDS"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_O-SHOCK"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_D-SHOCK"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_O-FIRE"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_D-FIRE"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_O-MORALE"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_D-MORALE"}, {}, &T::LedgerHeading},
		{{"ARMY_REGIMENTSLEDGER_MANUEVER"}, {}, &T::LedgerHeading},
		{{"HOSTILE_RELATIONLEDGER_CB_LEFT"}, {}, &T::LedgerHeading},
		{{"HOSTILE_RELATIONLEDGER_CB_RIGHT"}, {}, &T::LedgerHeading},
		{{"HOSTILE_RELATIONLEDGER_EMBARGO_LEFT"}, {}, &T::LedgerHeading},
		{{"HOSTILE_RELATIONLEDGER_EMBARGO_RIGHT"}, {}, &T::LedgerHeading},
		{{"HOSTILE_RELATIONLEDGER_TRUCE"}, {}, &T::FixedText, "LEDGER_TRUCE_S", "LEDGER_TRUCE_L"},
		{{}, {"ledger_national_stastistics"}, &T::FixedText, "LEDGER_NATIONAL_STASTISTICS"},
		{{}, {"ledger_national_comparison"}, &T::FixedText, "LEDGER_NATIONAL_COMPARISON"},
		{{}, {"ledger_economics"}, &T::FixedText, "LEDGER_ECONOMICS"},
		{{}, {"ledger_military_statistics"}, &T::FixedText, "LEDGER_MILITARY_STATISTICS"},
		{{}, {}, &T::ProvinceDecision},
		{{}, {"f_button_1", "f_button_2", "f_button_3", "f_button_4"}, &T::FactionButton},
		{{}, {"history_button"}, &T::FixedText, "M_HISTORY_BUTTON"},
		{{}, {"button_speedup", "button_speeddown"}, &T::SpeedButton},
		{{}, {"DateText"}, &T::DateText},
		{{}, {"button_pause"}, &T::PauseButton},
		{{}, {"strategic_rating_icon"}, &T::FixedText, "FIRE"},
		{{}, {"scorch_button"}, &T::ScorchButton},
		{{}, {"enable_rebel_button"}, &T::FixedText, "ENABLE_REBEL_SUPPRESSION", "REBEL_SUPPRESSION_DESC"},
		{{}, {"disable_rebel_button"}, &T::FixedText, "DISABLE_REBEL_SUPPRESSION", "REBEL_SUPPRESSION_DESC"},
		{{"UnitView"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::UNIT_PANELS},
		{{}, {"detach_siege_button"}, &T::SiegeDetachment},
		{{}, {"button_war_overview_item"}, &T::WarButton},
		{{"waroverview_battle_entry", "waroverview"}, {}, &T::ViewAlways, nullptr, nullptr, ETO::WAR_OVERVIEW},
		{{}, {"OPENbutton"}, &T::FixedText, "OPEN_LOG"},
		{{}, {}, &T::ViewAlways, nullptr, nullptr, ETO::POPUPS},
	};
	return rows;
}

// Tries the rows in order and stops at the first builder that returns true. All of them write into
// the same record, so a builder that declines should leave info as it found it, or its leftovers
// reach the next one.
int CInGameTooltips::Dispatch(const std::vector<SRow>& rows, const CGuiObject& element, CTooltipInfo& info)
{
	const std::string scope = element.GetScope();
	const std::string type = element.GetTypeName();
	for (std::size_t index = 0; index < rows.size(); ++index)
	{
		const SRow& row = rows[index];
		// Either list is enough: a row with both scopes and types takes an element that matches
		// just one of them. Both lists must be empty for the row to match everything.
		const bool named = (row.scopes.empty() && row.types.empty()) || TooltipListsName(row.scopes, scope) ||
			TooltipListsName(row.types, type);
		// The name test comes first, so a builder runs only for elements its row names. The result
		// is the index plus 1, which leaves 0 free to mean that no row took the element.
		if (named && (this->*row.build)(row, element, info))
			return static_cast<int>(index) + 1;
	}
	return 0;
}

// Settles elements that must not reach the tables. Its row numbers are negative, so callers test
// for "not 0" rather than for a positive number.
int CInGameTooltips::DispatchPanels(const CGuiObject& element, CTooltipInfo& info)
{
	// An element with this scope is claimed even when the menu or its page is absent or no row's
	// window contains it; the tooltip then stays empty instead of coming from a table row.
	if (element.GetScope() == MESSAGE_SETTING_SCOPE)
	{
		const CGameMenu* menu = m_State.GetMenu();
		const CMessageSettingsPage* page = menu != nullptr ? menu->GetMessageSettings() : nullptr;
		// Many settings share the one scope, so the setting is found by asking which row's window
		// contains the element. Its message type's name serves as the localisation key.
		if (page != nullptr)
			for (const auto& row : page->GetRows())
				if (row->GetWindow() != nullptr && row->GetWindow()->Contains(&element))
					info.text = LocaliseKey(row->GetType().GetName());
		return MESSAGE_SETTINGS_ROW;
	}
	// The ledger is asked about every other element, so its answer wins over any table row that
	// would also match.
	return AskViews(ETO::LEDGER, element, info) ? LEDGER_ROW : 0;
}

// Finds the row by really running the builders into a record that is thrown away, because a
// builder may decline and names alone don't settle the row. It costs as much as building the
// tooltip, but neither places it nor sets m_Hovered. An element nothing else claims gives 61, the
// closing row.
int CInGameTooltips::FindRow(const CGuiObject& element)
{
	CTooltipInfo info;
	const int panel = DispatchPanels(element, info);
	return panel != 0 ? panel : Dispatch(GetRows(), element, info);
}

// Runs the second table's builders in the same way. The closing row accepts everything, so the
// result is at least 1.
int CInGameTooltips::FindFallbackRow(const CGuiObject& element)
{
	CTooltipInfo info;
	return Dispatch(GetFallbackRows(), element, info);
}

// Builds the tooltip and then positions it; the panels go first and the table is searched only
// when they return 0.
CTooltipInfo CInGameTooltips::Build(const CGuiObject& element, int screenHeight)
{
	// Only the address is kept, with no ownership. It is set before the builders run, so
	// GetHoveredElement already gives the new element while they work.
	m_Hovered = &element;
	CTooltipInfo info;
	int row = DispatchPanels(element, info);
	if (row == 0)
		row = Dispatch(GetRows(), element, info);
	// The chat builder replaces the whole record, position included, so placing it again would
	// overwrite that position. For every other row, second flag of the finished record is passed
	// on to the placement, which is why this comes after building.
	if (row != CHAT_PLAYER_ROW)
		CIdler::PlaceTooltip(info, GetElementScreenPosition(element), screenHeight, info.flags[1] != 0);
	return info;
}

// Doesn't place the tooltip or touch m_Hovered. Both texts are trimmed here because some builders
// of this table add line breaks at an end: the scorch text closes with one, and the player list
// opens with one when the game isn't paused.
CTooltipInfo CInGameTooltips::BuildFallback(const CGuiObject& element)
{
	CTooltipInfo info;
	Dispatch(GetFallbackRows(), element, info);
	info.text = StringTrim(info.text);
	info.description = StringTrim(info.description);
	return info;
}

// Null when the state's player tag is invalid, so callers check before using it.
const CCountry* CInGameTooltips::GetPlayerCountry() const
{
	const CCountryTag& tag = m_State.GetPlayerTag();
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

// False both when the state has no views and when the view has no answer; callers can't tell the
// two apart.
bool CInGameTooltips::AskViews(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
{
	const CInGameViews* views = m_State.GetViews();
	return views != nullptr && views->GetViewTooltip(owner, element, info);
}

// The row's text is the key of the short text and delayed the key of the description, which stays
// empty when the row gives none. It always accepts.
bool CInGameTooltips::FixedText(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)element;
	info.text = Localise(row.text);
	if (row.delayed != nullptr)
		info.description = Localise(row.delayed);
	return true;
}

// Claims the element whatever the view answered. A view without an answer therefore gives an empty
// tooltip, and later rows don't get a try; use ViewIfAnswered where they should.
bool CInGameTooltips::ViewAlways(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	AskViews(row.owner, element, info);
	return true;
}

// Passes the view's answer on as the row's own, so an unanswered element moves to the next row.
// Nameless rows with this builder work as a question put to one view about any element.
bool CInGameTooltips::ViewIfAnswered(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	return AskViews(row.owner, element, info);
}

// With 0 or 1 units selected the single unit panel answers, from 2 on the panels of several units
// do, since the same scopes serve both.
bool CInGameTooltips::UnitPanel(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	AskViews(m_State.GetSelectionCount() <= 1 ? ETO::SINGLE_UNIT_PANEL : ETO::UNIT_PANELS, element, info);
	return true;
}

// "shield" is a type name that other elements may carry too, so the scope is checked as well and
// other shields go on to the later rows.
bool CInGameTooltips::ChatPlayer(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	if (element.GetScope() != CHAT_PLAYER_SCOPE)
		return false;
	info = m_State.GetChatPlayerTooltip(element);
	return true;
}

// The row's function computes the whole record from the player's country. Without a player the
// element is still claimed, with an empty tooltip.
bool CInGameTooltips::PlayerFigure(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)element;
	if (const CCountry* player = GetPlayerCountry())
		info = row.figure(*player);
	return true;
}

// Serves four rows. Their text field is not a localisation key here but selects the branch below,
// so it must be set and must match these strings.
bool CInGameTooltips::UnitOfElement(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	const CInGameViews* views = m_State.GetViews();
	const CUnit* unit = views != nullptr ? views->FindUnitOfElement(&element) : nullptr;
	// With no unit behind the element the row still accepts, leaving the tooltip empty.
	if (unit == nullptr)
		return true;
	// The last branch needs no comparison: it is what remains for "unitleader", and a unit without
	// a leader shows nothing.
	const std::string type = row.text;
	if (type == "army_size")
		info = CComputedTooltips::BuildArmySize(*unit);
	else if (type == "unitattrition")
		info.text = Localise("ATTRITION_LEVELS") + unit->GetAttritionTooltip();
	else if (type == "supply_frame")
		info.text = unit->GetSupplyTooltip();
	else if (unit->HasLeader())
		info = unit->GetLeader()->GetTooltip();
	return true;
}

// One builder for both recruit buttons. The row's text tells them apart: RECRUIT_ADMIRAL_IRO asks
// for the admiral's tooltip, anything else for the general's.
bool CInGameTooltips::Recruit(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)element;
	const CCountry* player = GetPlayerCountry();
	if (player != nullptr)
		info = CComputedTooltips::BuildRecruit(*player, std::string(row.text) == "RECRUIT_ADMIRAL_IRO");
	return true;
}

// The option is identified by the button's scope, which is handed on together with the player's
// tag.
bool CInGameTooltips::EventOption(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	info = CComputedTooltips::BuildEventOption(element.GetScope(), m_State.GetPlayerTag());
	return true;
}

// Picks the short text by the number of selected units: with 2 the key is MERGE_UNITS, with 3 or
// more NO_MERGE_UNITS. Both forms must exist for each row's key, while the description is the same
// in either case.
bool CInGameTooltips::SelectionCount(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)element;
	const std::string key = row.text;
	info.text = LocaliseKey(m_State.GetSelectionCount() >= 3 ? "NO_" + key : key);
	info.description = Localise(row.delayed);
	return true;
}

// The element's scope names the modifier. The two combat result dialogs use the same icon type
// with their own scope, so they are declined and go on to the later rows.
bool CInGameTooltips::CountryModifier(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const std::string& scope = element.GetScope();
	if (scope == "EndOfLandCombatDialog" || scope == "EndOfNavalCombatDialog")
		return false;
	if (const CCountry* player = GetPlayerCountry())
		info = CComputedTooltips::BuildCountryModifier(*player, scope, *CGameState::GetInstance());
	return true;
}

// The modifier is named by the element's scope and looked up for the province the state is
// showing; when that province isn't found, the tooltip is empty.
bool CInGameTooltips::ProvinceModifier(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const CGameState& game = *CGameState::GetInstance();
	if (const CProvince* province = game.FindProvince(m_State.GetShownProvince()))
		info = CComputedTooltips::BuildProvinceModifier(*province, element.GetScope(), game);
	return true;
}

// The description is added only while the button is disabled. An element that is no CGuiControl
// counts as enabled.
bool CInGameTooltips::FocusButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	info.text = Localise(row.text);
	const auto* button = dynamic_cast<const CGuiControl*>(&element);
	if (button != nullptr && button->IsDisabled())
		info.description = Localise(row.delayed);
	return true;
}

// One row covers all five message buttons: the short text's key comes from the type name, and the
// description is shared.
bool CInGameTooltips::SideMenu(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	info.text = LocaliseKey(SIDE_MENU_PREFIX + element.GetTypeName());
	info.description = Localise("SIDEMENU_DELAYED");
	return true;
}

// Closes the first table. It replaces the whole record with the state's answer and always accepts,
// so Dispatch can't return 0 for that table.
bool CInGameTooltips::Fallback(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	info = m_State.BuildTooltipFallback(element);
	return true;
}

// The map's own icons fill the record. With no shown map, or a map without icons, the tooltip is
// empty but the element is still claimed.
bool CInGameTooltips::MapIcon(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const CIdlerMap* map = m_State.GetShownMap();
	const CMapIcons* icons = map != nullptr ? map->GetMap().GetMapIcons() : nullptr;
	if (icons != nullptr)
		icons->GetMapIconTooltip(element, info);
	return true;
}

// The keys are the scope with "_S" for the short text and "_L" for the description, so renaming
// one of these scopes also changes the keys it looks up.
bool CInGameTooltips::LedgerHeading(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	info.text = LocaliseKey(element.GetScope() + "_S");
	info.description = LocaliseKey(element.GetScope() + "_L");
	return true;
}

// Reads a scope of the form "provdec_12_3": province at index 12, and the decision numbered 3,
// counted from 0, among those available there.
bool CInGameTooltips::ProvinceDecision(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const std::string& scope = element.GetScope();
	// The row is nameless and sees every element that gets this far, so other scopes must be
	// declined here. Once the prefix fits, the element is claimed even if the numbers are bad.
	if (scope.compare(0, 7, PROVINCE_DECISION_PREFIX) != 0)
		return false;
	// Without an underscore, find gives npos, and adding 1 wraps to 0, so the whole scope is
	// parsed. That result is dropped by the npos test in the condition below.
	const std::vector<int> numbers = CComputedTooltips::ReadNumbers(scope.substr(scope.find('_') + 1), '_');
	const std::vector<CProvince*>& provinces = CGameState::GetInstance()->GetProvinces();
	if (scope.find('_') == std::string::npos || numbers.size() != 2 || numbers[0] < 0 ||
		numbers[0] >= static_cast<int>(provinces.size()) || provinces[numbers[0]] == nullptr || numbers[1] < 0)
		return true;
	// The root scope carries the player's tag and the province's id, taken from the province
	// rather than from its index. The evaluation scope is made from it and then given an empty
	// country tag; that scope is the one every decision call receives.
	CScriptScope root(0);
	root.SetCountry(m_State.GetPlayerTag());
	root.SetProvinceId(provinces[numbers[0]]->GetId());
	CScriptScope evaluation(root);
	evaluation.SetCountry(CCountryTag());
	int count = 0;
	for (const auto& decision : CDecisionDatabase::GetInstance()->GetProvinceDecisions())
	{
		// Decisions that fail either test are skipped without being counted. If the first fails
		// and the next two pass, those two are numbers 0 and 1, so changing this filter or the
		// order would make the scopes point at other decisions.
		if (!decision->IsPotential(evaluation) || !decision->IsAllowed(evaluation))
			continue;
		// The comparison uses the count before it is raised. If fewer decisions pass than the
		// number asks for, the loop runs out and the tooltip stays empty.
		if (count++ == numbers[1])
		{
			info.text = decision->GetTitle(evaluation);
			info.description = decision->DescribeEffects(evaluation);
			break;
		}
	}
	return true;
}

// The button's current picture decides the text: frame 1 and frame 3 each have one, and other
// frames, or an element that is no CGuiButton, give an empty tooltip.
bool CInGameTooltips::FactionButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const auto* button = dynamic_cast<const CGuiButton*>(&element);
	const int frame = button != nullptr ? button->GetFrame() : 0;
	if (frame == 1 || frame == 3)
		info.text = Localise(frame == 1 ? "M_VATICAN_BUTTON" : "M_HRE_BUTTON");
	return true;
}

// Explains the button only to a multiplayer player who isn't the host; a missing session counts as
// not hosting. In single player and for the host the tooltip is empty.
bool CInGameTooltips::SpeedButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	(void)element;
	const CSession* session = m_State.GetSession();
	if (m_State.IsMultiplayer() && (session == nullptr || !session->IsHosting()))
		info.text = Localise("ONLY_HOST_SPEED");
	return true;
}

// Each player's line starts with a line break rather than ending with one, so it follows the pause
// line directly; without a pause the result begins with an empty line.
std::string CInGameTooltips::BuildPlayerList() const
{
	std::string text;
	if (m_State.IsPaused())
		text = Localise1("PAUSED_BY", "PLAYER", m_State.GetPausingPlayer());
	for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
		text += "\n\xA7Y" + player.GetName() + "\xA7W: " + player.GetReportedDate().ToString();
	return text;
}

// Appends to the description and leaves the short text alone, which lets PauseButton reuse it. In
// single player it adds nothing.
bool CInGameTooltips::DateText(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	(void)element;
	if (m_State.IsMultiplayer())
		info.description += BuildPlayerList();
	return true;
}

// The player list comes from DateText, called directly with this row since it reads nothing from
// it. Only the short text depends on whether the game is paused.
bool CInGameTooltips::PauseButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	DateText(row, element, info);
	info.text = Localise(m_State.IsPaused() ? "DT_UNPAUSE" : "DT_PAUSE");
	return true;
}

// The number of months is filled into the short text. The description is taken from the
// "scorched_earth" modifier and stays empty when the database doesn't have it.
bool CInGameTooltips::ScorchButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	(void)element;
	info.text = Localise1Text("UNIT_SCORCH_PROVINCE_IRO", "MONTHS", NMilitary::SCORCHED_EARTH_MONTHS) + "\n";
	if (const CNamedModifier* scorched = CModifierDatabase::GetInstance()->GetModifier("scorched_earth"))
		info.description = scorched->GetDescription(2);
	return true;
}

// Asks the views for a unit without naming an element. No unit, or a navy, gives an empty tooltip;
// a land unit gets one of three explanations.
bool CInGameTooltips::SiegeDetachment(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	(void)element;
	const CInGameViews* views = m_State.GetViews();
	const CUnit* unit = views != nullptr ? views->FindUnitOfElement(nullptr) : nullptr;
	if (unit == nullptr || unit->IsNavy())
		return true;
	const CProvince* location = unit->GetLocation();
	if (location == nullptr || !location->HasSiege())
		info.text = Localise("DETSIEG_NOSIEGE");
	else
	{
		// Brings the strength to the scale of the garrison's raw value. A strength of 2 becomes
		// 2000000: a raw garrison of 2000001 is too many, an equal one is not. Widening before the
		// multiplication matters, as a strength of 2148 would already exceed 32 bits.
		const long long infantry = static_cast<long long>(unit->GetStrengthOfType(1)) * 1000000;
		info.text = Localise(location->GetGarrison().GetRaw() > infantry ? "DETSIEG_NOTENOUGH" : "DETSIEG_EXPL");
	}
	return true;
}

// Reads the enemy's country index from the scope, so "waroverview_7" means country 7, and
// describes the player's war with it. The tooltip starts as a general text and is replaced only
// once a war is found.
bool CInGameTooltips::WarButton(const SRow& row, const CGuiObject& element, CTooltipInfo& info)
{
	(void)row;
	const std::string& scope = element.GetScope();
	const bool prefixed = scope.compare(0, 12, WAR_BUTTON_PREFIX) == 0;
	const std::vector<int> numbers = prefixed ? CComputedTooltips::ReadNumbers(scope.substr(12), '_') : std::vector<int>{};
	// A scope without the prefix, or with more or fewer than one number, becomes index 0. That
	// passes the range check but yields no country, so the general text stays; an index out of
	// range leaves the tooltip empty.
	const int index = numbers.size() == 1 ? numbers[0] : 0;
	if (index < 0 || index >= static_cast<int>(CGameState::GetInstance()->GetCountries().size()))
		return true;
	info.text = Localise("WAR_OVERVIEW_SHORT");
	const CCountry* player = GetPlayerCountry();
	const CCountry* enemy = TooltipCountryAt(index);
	// A relation is looked up only when both countries exist. A war found through it thus proves
	// that player and enemy are not null, which the code below the early return depends on.
	const CRelation* relation = player != nullptr && enemy != nullptr ? player->GetRelation(index) : nullptr;
	const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
	if (war == nullptr)
		return true;
	const std::vector<CCountryTag>& attackers = war->GetAttackers();
	// A player not listed among the attackers is taken to be a defender, which makes the attackers
	// the enemies.
	const bool attacking = std::find(attackers.begin(), attackers.end(), player->GetTag()) != attackers.end();
	const std::vector<CCountryTag>& enemies = attacking ? war->GetDefenders() : attackers;
	const int score = war->GetWarScore(player->GetTag(), enemy->GetTag());
	// Headline with the war's name and the score between the player and this one enemy, followed
	// by all enemies on the next line; a score of -5 is shown in the "§R" colour as "-5%".
	info.text = war->GetName() + " - " + ScoreColour(score) + IntToString(score) + "%\n\xA7Y" + FormatCountryList(enemies);
	for (const CCountryTag& tag : enemies)
	{
		// The description gives one line per enemy with the score against that country alone, so
		// these values can differ from the one in the headline.
		const int against = war->GetWarScore(player->GetTag(), tag);
		info.description += "\xA7Y" + tag.GetName() + "\xA7!: " + ScoreColour(against) + IntToString(against) + "%\xA7!\n";
	}
	return true;
}
