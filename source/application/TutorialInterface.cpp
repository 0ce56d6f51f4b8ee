/*
 * Answers questions about open windows and the current selection, and carries out scripted actions
 * on the in-game screen through the idler and its views. A window code is a country tab, the
 * brigade build window or a province page; QueryWindow, Close and Open test for these in the same
 * order. The views are fetched afresh on each call: while there are none, a window counts as
 * closed, and opening or closing does nothing.
 */
#include "application/TutorialInterface.h"

#include "application/InGameIdler.h"
#include "application/InGameViews.h"
#include "application/MapModeControls.h"
#include "application/MessageLog.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/DisbandUnitCommand.h"
#include "military/Unit.h"
#include "network/Session.h"

#include <string>

namespace
{
// The country screen's tab of each view code from CODE_DIPLOMACY_VIEW to CODE_VICTORY_VIEW; -1 for the build view.
constexpr int TUTORIAL_TABS[] = {5, 3, 2, 4, -1, 0, 1};
constexpr int TUTORIAL_MILITARY_TAB = 4;
constexpr int TUTORIAL_MAP_MODE_BUTTONS = 10;

int TutorialProvincePage(int code)
{
	// Shifts a code to its page by the distance from the first build code, which relies on codes
	// and pages being numbered in the same order.
	return code - CTutorialInterface::CODE_BUILD_BUILDING_VIEW + CInGameViews::PROVINCE_PAGE_BUILDINGS;
}

bool IsTutorialProvincePageCode(int code)
{
	return code >= CTutorialInterface::CODE_BUILD_BUILDING_VIEW && code <= CTutorialInterface::CODE_BUILD_ARMY_VIEW;
}

// The kind of selected item a selection code asks for: army, navy or province.
int TutorialSelectionKind(int code)
{
	switch (code)
	{
	case CTutorialInterface::CODE_ARMY: return CTooltipSource::SOURCE_ARMY;
	case CTutorialInterface::CODE_NAVY: return CTooltipSource::SOURCE_NAVY;
	case CTutorialInterface::CODE_PROVINCE: return CTooltipSource::SOURCE_PROVINCE;
	default: return -1;
	}
}
}

CTutorialInterface::CTutorialInterface(CInGameIdler& state)
	: m_State(state)
{
}

int CTutorialInterface::TabOfCode(int code)
{
	// The range test guards the table index. The build view's entry gives -1 just like a foreign
	// code, so callers take only results of 0 or more as tabs and go on to their other branches.
	if (code < CODE_DIPLOMACY_VIEW || code > CODE_VICTORY_VIEW)
		return -1;
	return TUTORIAL_TABS[code - CODE_DIPLOMACY_VIEW];
}

CInGameViews* CTutorialInterface::Views() const
{
	return m_State.GetViews();
}

int CTutorialInterface::QueryCondition(int type, int kind, int id, const std::string& text) const
{
	if (type == QUERY_WINDOW)
		return QueryWindow(kind);
	if (type == QUERY_SELECTION)
		return QuerySelection(kind, id, text);
	return NOT_ANSWERED;
}

int CTutorialInterface::QueryWindow(int kind) const
{
	const CInGameViews* views = Views();
	bool open = false;
	if (TabOfCode(kind) >= 0)
		open = views != nullptr && views->GetOpenCountryTab() == TabOfCode(kind);
	else if (kind == CODE_MILITARY_BUILD_VIEW)
		open = views != nullptr && views->IsBrigadeBuildOpen();
	else if (IsTutorialProvincePageCode(kind))
		open = views != nullptr && views->IsProvincePageOpen(TutorialProvincePage(kind));
	else
		return NOT_ANSWERED;
	return open ? ANSWER_YES : ANSWER_NO;
}

int CTutorialInterface::QuerySelection(int kind, int id, const std::string& text) const
{
	const int wanted = TutorialSelectionKind(kind);
	for (const CTooltipSource* item : m_State.GetSelection())
	{
		if (wanted < 0 || item->GetSourceType() != wanted)
			continue;
		// The first selected item of the wanted kind settles the answer and later ones are not
		// looked at. With none of that kind selected, the query stays unanswered rather than
		// answered with no.
		if (const auto* province = dynamic_cast<const CProvince*>(item))
			return id == ANY_PROVINCE || id == province->GetId() ? ANSWER_YES : ANSWER_NO;
		return text == ANY_UNIT || item->GetName() == text ? ANSWER_YES : ANSWER_NO;
	}
	return NOT_ANSWERED;
}

void CTutorialInterface::DoAction(const SAction& action)
{
	switch (action.kind)
	{
	case ACTION_CLOSE: Close(action.code); break;
	case ACTION_OPEN: Open(action.code); break;
	case ACTION_SELECT: Select(action); break;
	case ACTION_DESELECT: Deselect(action.code); break;
	// This flips the pause rather than setting it, so the same action resumes a game that is
	// already paused.
	case ACTION_PAUSE: m_State.TogglePause(); break;
	case ACTION_MAP_MODE:
		if (action.code >= 1 && action.code <= TUTORIAL_MAP_MODE_BUTTONS)
			m_State.PressMapModeButton(action.code);
		break;
	case ACTION_DISBAND: DisbandPlayerUnits(); break;
	default: break;
	}
}

void CTutorialInterface::Close(int code)
{
	CInGameViews* views = Views();
	if (views == nullptr)
		return;
	if (code == CODE_ALL)
	{
		if (views->IsPeaceViewOpen())
			views->ClosePeaceView();
		// Toggle would open a closed log, hence the test that it is open.
		if (CMessageLog* log = m_State.GetMessageLog(); log != nullptr && log->IsOpen())
			log->Toggle();
		m_State.CloseCountryScreen();
	}
	else if (const int tab = TabOfCode(code); tab >= 0)
	{
		// Asking for the tab that is already open is what closes it. The test keeps Close from
		// opening a tab that is not showing, and Open has the opposite test for the same reason.
		if (views->GetOpenCountryTab() == tab)
			m_State.OpenCountryTab(tab, 0);
	}
	else if (code == CODE_MILITARY_BUILD_VIEW)
	{
		if (views->IsBrigadeBuildOpen())
			views->CloseBrigadeBuild();
	}
	else if (IsTutorialProvincePageCode(code) && views->IsProvinceViewOpen())
		views->ResetProvincePage();
}

void CTutorialInterface::Open(int code)
{
	CInGameViews* views = Views();
	if (views == nullptr)
		return;
	if (const int tab = TabOfCode(code); tab >= 0)
	{
		if (views->GetOpenCountryTab() != tab)
			m_State.OpenCountryTab(tab, 0);
	}
	else if (code == CODE_MILITARY_BUILD_VIEW)
	{
		// Each step is skipped when already done, so repeating the action neither toggles the
		// military tab shut nor opens the brigade window twice.
		if (views->GetOpenCountryTab() != TUTORIAL_MILITARY_TAB)
			m_State.OpenCountryTab(TUTORIAL_MILITARY_TAB, 0);
		if (!views->IsBrigadeBuildOpen())
			views->OpenBrigadeBuild();
	}
	else if (IsTutorialProvincePageCode(code))
		views->OpenProvincePage(TutorialProvincePage(code));
}

void CTutorialInterface::Select(const SAction& action)
{
	const CCountryTag& player = m_State.GetPlayerTag();
	if (action.code == CODE_ARMY || action.code == CODE_NAVY)
	{
		CUnit* unit = FindUnitByName(action.name);
		// Only the player's own units can be selected. The check comes before ClearSelection, so a
		// failed request leaves the present selection alone.
		if (unit == nullptr || !player.IsValid() || !(unit->GetCountry() == player))
			return;
		m_State.ClearSelection();
		m_State.AddToSelection(unit);
		return;
	}
	CProvince* province = action.code == CODE_PROVINCE || action.code == CODE_PROVINCE_UNITS
		? CGameState::GetInstance()->FindProvince(action.provinceId)
		: nullptr;
	if (province == nullptr)
		return;
	// The old selection goes even if the province turns out to hold no unit of the player, in
	// which case nothing is selected afterwards.
	m_State.ClearSelection();
	if (action.code == CODE_PROVINCE)
	{
		m_State.AddToSelection(province);
		return;
	}
	for (CUnit* unit : province->GetUnits().ToVector())
	{
		if (player.IsValid() && unit->GetCountry() == player)
			m_State.AddToSelection(unit);
	}
}

void CTutorialInterface::Deselect(int code)
{
	const CMapSelection& selection = m_State.GetSelection();
	const int kind = TutorialSelectionKind(code);
	// Only the first item is compared, and a match clears the whole selection, whatever else is in
	// it. The IsEmpty test must come before GetHead is followed. Codes without a selection kind
	// give -1 and do nothing.
	if (kind >= 0 && !selection.IsEmpty() && selection.GetHead()->m_Value->GetSourceType() == kind)
		m_State.ClearSelection();
}

void CTutorialInterface::DisbandPlayerUnits()
{
	CSession* session = m_State.GetSession();
	const CCountry* country = NCommandFields::FindCountry(m_State.GetPlayerTag());
	if (session == nullptr || country == nullptr)
		return;
	// The units are not changed here: each gets its own command, posted to the session.
	for (const CUnit* unit : country->GetUnits().ToVector())
		session->PostCommand(new CDisbandUnitCommand(*unit));
}

CUnit* CTutorialInterface::FindUnitByName(const std::string& name)
{
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		// A null country counts as one without units. The name must match exactly, units that are
		// neither army nor navy are passed over, and among equal names the first in database order
		// wins, whichever country owns it; Select checks the owner.
		for (CUnit* unit : country != nullptr ? country->GetUnits().ToVector() : std::vector<CUnit*>())
		{
			if ((unit->IsArmy() || unit->IsNavy()) && unit->GetName() == name)
				return unit;
		}
	}
	return nullptr;
}
