/*
 * Tests one condition of a tutorial page against the running game. ReadMember fills in the checks,
 * where -1 or an empty value means not given; Evaluate requires the given ones to pass and then
 * leaves the ordinary conditions to the base class. Selections and views are asked of the in-game
 * idler, while units, construction queues and the camera are read directly.
 */
#include "frontend/TutorialTrigger.h"

#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "frontend/TutorialHelpers.h"
#include "gamestate/GameState.h"
#include "map/Construction.h"
#include "map/Province.h"
#include "maprender/MapCamera.h"
#include "military/Army.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
using TutorialKind = bool (*)(const CConstruction&);

// Callers compare the result with the exact answer they need instead of testing it for true,
// because without a game it is NOT_ANSWERED.
int AskTutorialGame(int type, int kind, int id, const std::string& text)
{
	CInGameIdler* game = NTutorial::GetGame();
	return game != nullptr ? game->QueryTutorialCondition(type, kind, id, text) : CTutorialInterface::NOT_ANSWERED;
}

// Only the construction at the front of the queue counts; one of the right kind waiting behind
// another does not. A null province or an empty queue gives false.
bool TutorialQueueStartsWith(const CProvince* province, TutorialKind isKind)
{
	return province != nullptr && !province->GetConstructions().empty() && isKind(*province->GetConstructions().front());
}

// A single target must itself have the right construction in front; with ALL, one province of the
// scope is enough.
bool TutorialConstructionHolds(int target, const CScriptScope& scope, TutorialKind isKind)
{
	if (target != NTutorial::ALL)
		return TutorialQueueStartsWith(CGameState::GetInstance()->FindProvince(target), isKind);
	const std::vector<CProvince*> owned = NTutorial::GetScopeProvinces(scope);
	return std::any_of(owned.begin(), owned.end(), [isKind](const CProvince* province) { return TutorialQueueStartsWith(province, isKind); });
}

// Gives the first unit of that name in the scope's country. Without a valid country the loop runs
// over an empty list and the result is null, as for an unknown name.
const CUnit* FindTutorialUnit(const CScriptScope& scope, const std::string& name)
{
	const CCountry* country = scope.GetCountry().IsValid() ? scope.GetCountry().GetCountry() : nullptr;
	for (const CUnit* unit : country != nullptr ? country->GetUnits().ToVector() : std::vector<CUnit*>())
		if (unit->GetName() == name)
			return unit;
	return nullptr;
}
}

void CTutorialTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SELECT_PROVINCE: m_SelectProvince = NTutorial::ReadNumberOrWord(reader, "any"); break;
	case KEYWORD_SELECT_ARMY: reader.ReadString(m_SelectArmy); break;
	case KEYWORD_SELECT_NAVY: reader.ReadString(m_SelectNavy); break;
	case KEYWORD_OPEN_WINDOW: NTutorial::ReadView(reader, m_OpenWindows); break;
	case KEYWORD_CLOSE_WINDOW: NTutorial::ReadView(reader, m_CloseWindows); break;
	case KEYWORD_PAUSE:
	{
		// Stored only if the value could be read, so a failed read leaves the check as not given.
		bool pause = false;
		if (reader.ReadBool(pause))
			m_Pause = pause ? 1 : 0;
		break;
	}
	// The keyword may be repeated; each name is kept, and the check fails while a unit with one of
	// them exists.
	case KEYWORD_UNIT_NOT_EXIST:
		m_UnitNotExist.emplace_back();
		reader.ReadString(m_UnitNotExist.back());
		break;
	case KEYWORD_EMBARKED: reader.ReadString(m_Embarked); break;
	case KEYWORD_ARMY_CONSTRUCTION: m_ArmyConstruction = NTutorial::ReadNumberOrWord(reader, "any"); break;
	case KEYWORD_NAVY_CONSTRUCTION: m_NavyConstruction = NTutorial::ReadNumberOrWord(reader, "any"); break;
	case KEYWORD_BUILDING_CONSTRUCTION: m_BuildingConstruction = NTutorial::ReadNumberOrWord(reader, "any"); break;
	case KEYWORD_ZOOM_IN: reader.ReadInt(m_ZoomIn); break;
	case KEYWORD_ZOOM_OUT: reader.ReadInt(m_ZoomOut); break;
	case KEYWORD_PAGE: reader.ReadInt(m_Page); break;
	default: CTrigger::ReadMember(reader, keyword); break;
	}
}

// The page number is left out because it names what follows and tests nothing: a block with only a
// page goes straight to the ordinary conditions.
bool CTutorialTrigger::IsGiven() const
{
	return m_SelectProvince != -1 || !m_SelectArmy.empty() || !m_SelectNavy.empty() || !m_OpenWindows.empty() ||
		!m_CloseWindows.empty() || m_Pause != -1 || !m_UnitNotExist.empty() || !m_Embarked.empty() || m_ArmyConstruction != -1 ||
		m_NavyConstruction != -1 || m_BuildingConstruction != -1 || m_ZoomIn != -1 || m_ZoomOut != -1;
}

bool CTutorialTrigger::Evaluate(CScriptScope& scope) const
{
	if (IsGiven())
	{
		const CInGameIdler* game = NTutorial::GetGame();
		// With no game this is false, so a condition asking for a pause fails and one asking for
		// no pause passes.
		const bool paused = game != nullptr && game->IsPaused();
		// m_Pause is compared as a wanted state: with 0 given and the game paused, true differs
		// from false and the condition fails.
		if (!CheckSelection() || (m_Pause != -1 && paused != (m_Pause == 1)) || !CheckWindows() || !CheckUnits(scope) ||
			!CheckConstructions(scope) || !CheckZoom())
			return false;
	}
	return CAndTrigger::Evaluate(scope);
}

// At most one selection is asked for, province before navy before army: a block naming both a navy
// and an army tests the navy. With none given the check passes.
bool CTutorialTrigger::CheckSelection() const
{
	using T = CTutorialInterface;
	if (m_SelectProvince != -1)
		return AskTutorialGame(T::QUERY_SELECTION, T::CODE_PROVINCE, m_SelectProvince, std::string()) == T::ANSWER_YES;
	if (!m_SelectNavy.empty())
		return AskTutorialGame(T::QUERY_SELECTION, T::CODE_NAVY, 0, m_SelectNavy) == T::ANSWER_YES;
	if (!m_SelectArmy.empty())
		return AskTutorialGame(T::QUERY_SELECTION, T::CODE_ARMY, 0, m_SelectArmy) == T::ANSWER_YES;
	return true;
}

bool CTutorialTrigger::CheckWindows() const
{
	using T = CTutorialInterface;
	const auto answers = [](int view, int answer) { return AskTutorialGame(T::QUERY_WINDOW, view, 0, std::string()) == answer; };
	// An empty list passes, so a block that gives just one of the two lists is judged by that one.
	return std::all_of(m_OpenWindows.begin(), m_OpenWindows.end(), [&](int view) { return answers(view, T::ANSWER_YES); }) &&
		std::all_of(m_CloseWindows.begin(), m_CloseWindows.end(), [&](int view) { return answers(view, T::ANSWER_NO); });
}

bool CTutorialTrigger::CheckUnits(const CScriptScope& scope) const
{
	for (const std::string& name : m_UnitNotExist)
		if (FindTutorialUnit(scope, name) != nullptr)
			return false;
	const CUnit* unit = m_Embarked.empty() ? nullptr : FindTutorialUnit(scope, m_Embarked);
	// Null means that no name was given or that no unit bears it; both pass.
	if (unit == nullptr)
		return true;
	if (const auto* army = dynamic_cast<const CArmy*>(unit))
		return army->IsTransported();
	// A unit other than an army has no transport to ask about, so it passes when it is in no
	// province or in one that is not land.
	return unit->GetLocation() == nullptr || !unit->GetLocation()->IsLand();
}

// Each kind not given is skipped, and those given must all hold, though they may do so in
// different provinces.
bool CTutorialTrigger::CheckConstructions(const CScriptScope& scope) const
{
	const auto given = [](int target) { return target != -1; };
	if (given(m_NavyConstruction) && !TutorialConstructionHolds(m_NavyConstruction, scope, NTutorial::IsNavyConstruction))
		return false;
	if (given(m_ArmyConstruction) && !TutorialConstructionHolds(m_ArmyConstruction, scope, NTutorial::IsArmyConstruction))
		return false;
	return !given(m_BuildingConstruction) || TutorialConstructionHolds(m_BuildingConstruction, scope, NTutorial::IsBuildingConstruction);
}

bool CTutorialTrigger::CheckZoom() const
{
	if (m_ZoomIn == -1 && m_ZoomOut == -1)
		return true;
	CInGameIdler* game = NTutorial::GetGame();
	CIdlerMap* map = game != nullptr ? game->GetShownMap() : nullptr;
	// A zoom that was asked for cannot be met without a map on screen, so the check fails.
	if (map == nullptr)
		return false;
	const float zoom = map->GetCamera().GetEye().y;
	// The camera's height is compared strictly: zooming in means below the limit, zooming out
	// above it. With m_ZoomIn 300 and m_ZoomOut 100, a height of 200 passes, while 300 and 100
	// themselves fail.
	return (m_ZoomIn == -1 || zoom < static_cast<float>(m_ZoomIn)) && (m_ZoomOut == -1 || zoom > static_cast<float>(m_ZoomOut));
}
