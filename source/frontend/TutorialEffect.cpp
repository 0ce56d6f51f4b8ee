/*
 * Holds the scripted actions of a tutorial page and carries them out. ReadMember only stores
 * values. Execute applies them in a fixed order and ends with the base class's ordinary effects,
 * while Enforce repeats the lasting ones on each call. Window, selection, pause, map-mode and
 * disband changes are requests to the running game and are dropped when there is none; speed, new
 * units and construction queues are changed directly.
 */
#include "frontend/TutorialEffect.h"

#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "frontend/TutorialCameraBox.h"
#include "frontend/TutorialHelpers.h"
#include "frontend/TutorialArmySpawn.h"
#include "frontend/TutorialNavySpawn.h"
#include "military/Unit.h"
#include "gamestate/GameState.h"
#include "map/Construction.h"
#include "map/Province.h"
#include "maprender/MapCamera.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// The default of -1 falls outside this range, so a speed that was not given changes nothing.
bool IsTutorialSpeed(int speed)
{
	return speed >= 1 && speed <= 5;
}

void RequestTutorialAction(int kind, int code, int province = 0, const std::string& name = std::string())
{
	if (CInGameIdler* game = NTutorial::GetGame())
		game->DoTutorialAction(CTutorialInterface::SAction{kind, code, province, name});
}

// Every queued item of the kind leaves the province's queue.
void ClearTutorialConstructions(CProvince& province, bool (*isKind)(const CConstruction&))
{
	// The matches are gathered first, because RemoveConstruction changes the queue that this loop
	// walks.
	std::vector<const CConstruction*> doomed;
	for (const auto& item : province.GetConstructions())
		if (isKind(*item))
			doomed.push_back(item.get());
	for (const CConstruction* item : doomed)
		province.RemoveConstruction(item);
}

void ClearTutorialConstructions(int target, const CScriptScope& scope, bool (*isKind)(const CConstruction&))
{
	// ALL is -5, so it has to be told apart before the test for a positive id. A target of 12
	// clears province 12 alone; 0 or another negative number clears nothing.
	if (target != NTutorial::ALL)
	{
		if (CProvince* province = target > 0 ? CGameState::GetInstance()->FindProvince(target) : nullptr)
			ClearTutorialConstructions(*province, isKind);
		return;
	}
	for (CProvince* province : NTutorial::GetScopeProvinces(scope))
		ClearTutorialConstructions(*province, isKind);
}
}

CTutorialEffect::CTutorialEffect() = default;

CTutorialEffect::~CTutorialEffect() = default;

void CTutorialEffect::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_OPEN_WINDOW: NTutorial::ReadView(reader, m_OpenWindows); break;
	case KEYWORD_CLOSE_WINDOW: NTutorial::ReadView(reader, m_CloseWindows); break;
	case KEYWORD_KEEP_WINDOW_OPEN: reader.ReadBool(m_KeepWindowOpen); break;
	case KEYWORD_KEEP_WINDOW_CLOSED: reader.ReadBool(m_KeepWindowClosed); break;
	case KEYWORD_SELECT_PROVINCE: reader.ReadInt(m_SelectProvince); break;
	case KEYWORD_SELECT_UNITS: reader.ReadInt(m_SelectUnits); break;
	case KEYWORD_SELECT_ARMY: reader.ReadString(m_SelectArmy); break;
	case KEYWORD_SELECT_NAVY: reader.ReadString(m_SelectNavy); break;
	case KEYWORD_ALLOW_SELECT_PROVINCE: reader.ReadBool(m_AllowSelectProvince); break;
	case KEYWORD_ALLOW_SELECT_ARMY: reader.ReadBool(m_AllowSelectArmy); break;
	case KEYWORD_ALLOW_SELECT_NAVY: reader.ReadBool(m_AllowSelectNavy); break;
	case KEYWORD_GOTO: reader.ReadInt(m_Goto); break;
	case KEYWORD_LOCK_CAMERA_TO_BOX:
		// A repeated box replaces the earlier one as a whole; corners are not merged.
		m_CameraBox = std::make_unique<CTutorialCameraBox>();
		reader.ReadObject(*m_CameraBox);
		break;
	case KEYWORD_RESET_LOCK_BOX: reader.ReadBool(m_ResetLockBox); break;
	case KEYWORD_MAPMODE:
	{
		std::string name;
		reader.ReadString(name);
		// An unknown name comes back as 1, so m_MapMode is 0 only when the page gives no map mode.
		m_MapMode = NTutorial::ParseTutorialMapMode(name);
		break;
	}
	case KEYWORD_PAUSE: reader.ReadBool(m_Pause); break;
	case KEYWORD_PAUSEABLE: reader.ReadBool(m_Pauseable); break;
	case KEYWORD_SPEED: reader.ReadInt(m_Speed); break;
	case KEYWORD_MAX_SPEED: reader.ReadInt(m_MaxSpeed); break;
	// Each block adds one more spawn. It is stored first and then read in place, through its base
	// class.
	case KEYWORD_ARMY:
	case KEYWORD_NAVY:
		if (keyword == KEYWORD_NAVY)
			m_Spawns.push_back(std::make_unique<CTutorialNavySpawn>());
		else
			m_Spawns.push_back(std::make_unique<CTutorialArmySpawn>());
		reader.ReadObject(*m_Spawns.back());
		break;
	case KEYWORD_DISBAND_PLAYER_UNITS: reader.ReadBool(m_DisbandPlayerUnits); break;
	// These three hold a province id, or ALL for the word "all", which stands for the provinces
	// the scope's country owns.
	case KEYWORD_CLEAR_NAVY_CONSTRUCTION: m_ClearNavyConstruction = NTutorial::ReadNumberOrWord(reader, "all"); break;
	case KEYWORD_CLEAR_ARMY_CONSTRUCTION: m_ClearArmyConstruction = NTutorial::ReadNumberOrWord(reader, "all"); break;
	case KEYWORD_CLEAR_BUILDING_CONSTRUCTION: m_ClearBuildingConstruction = NTutorial::ReadNumberOrWord(reader, "all"); break;
	case KEYWORD_ZOOM: reader.ReadInt(m_Zoom); break;
	case KEYWORD_LOCK_ZOOM: reader.ReadBool(m_LockZoom); break;
	default: CEffect::ReadMember(reader, keyword); break;
	}
}

void CTutorialEffect::Execute(CScriptScope& scope, int flag)
{
	RunViews();
	RunCamera();
	// Goes out before RunSpawns; the other way round, the request could cover the units this page
	// raises.
	if (m_DisbandPlayerUnits)
		RequestTutorialAction(CTutorialInterface::ACTION_DISBAND, 0);
	RunSelection();
	CInGameIdler* game = NTutorial::GetGame();
	if (game != nullptr && m_Goto > 0)
		game->GoToProvinceById(m_Goto);
	// The request does not carry the wanted state, so it is sent only when the present one
	// differs. As m_Pause starts as true, a page that says nothing about it pauses a running game.
	if (game != nullptr && game->IsPaused() != m_Pause)
		RequestTutorialAction(CTutorialInterface::ACTION_PAUSE, 0);
	if (m_MapMode != 0)
		RequestTutorialAction(CTutorialInterface::ACTION_MAP_MODE, m_MapMode);
	RunSpawns(scope);
	if (IsTutorialSpeed(m_Speed))
		CGameState::GetInstance()->SetSpeed(m_Speed);
	ClearConstructions(scope);
	// Ordinary effects come last and find the new units and the cleared queues already in place.
	CEffect::Execute(scope, flag);
}

void CTutorialEffect::RunViews() const
{
	// Closing goes first, so a view named in both lists ends with the request to open it.
	for (int view : m_CloseWindows)
		RequestTutorialAction(CTutorialInterface::ACTION_CLOSE, view);
	for (int view : m_OpenWindows)
		RequestTutorialAction(CTutorialInterface::ACTION_OPEN, view);
}

void CTutorialEffect::RunCamera() const
{
	CInGameIdler* game = NTutorial::GetGame();
	CIdlerMap* map = game != nullptr ? game->GetShownMap() : nullptr;
	if (map == nullptr)
		return;
	// A reset wins over a box: with both given, only the reset below is applied.
	if (m_CameraBox != nullptr && !m_ResetLockBox)
		map->GetCamera().SetBox(m_CameraBox->GetMin(), m_CameraBox->GetMax());
	if (m_ResetLockBox)
		map->GetCamera().SetBounds();
}

void CTutorialEffect::RunSelection() const
{
	using T = CTutorialInterface;
	// At most one selection is requested: a province comes before a province's units, then an
	// army's name, then a navy's.
	if (m_SelectProvince > 0)
		RequestTutorialAction(T::ACTION_SELECT, T::CODE_PROVINCE, m_SelectProvince);
	else if (m_SelectUnits > 0)
		RequestTutorialAction(T::ACTION_SELECT, T::CODE_PROVINCE_UNITS, m_SelectUnits);
	else if (!m_SelectArmy.empty())
		RequestTutorialAction(T::ACTION_SELECT, T::CODE_ARMY, 0, m_SelectArmy);
	else if (!m_SelectNavy.empty())
		RequestTutorialAction(T::ACTION_SELECT, T::CODE_NAVY, 0, m_SelectNavy);
}

void CTutorialEffect::RunSpawns(const CScriptScope& scope) const
{
	CCountry* country = scope.GetCountry().IsValid() ? scope.GetCountry().GetCountry() : nullptr;
	for (const auto& spawn : m_Spawns)
	{
		// The country takes over the released unit. Without a valid country the unit is still
		// made, and its unique_ptr destroys it at the end of the pass.
		std::unique_ptr<CUnit> unit = spawn->Create();
		if (unit != nullptr && country != nullptr)
			country->AddUnit(unit.release());
	}
}

void CTutorialEffect::ClearConstructions(const CScriptScope& scope) const
{
	// Compared with NOT_GIVEN and not tested for its sign, since ALL is negative too.
	if (m_ClearNavyConstruction != NTutorial::NOT_GIVEN)
		ClearTutorialConstructions(m_ClearNavyConstruction, scope, NTutorial::IsNavyConstruction);
	if (m_ClearArmyConstruction != NTutorial::NOT_GIVEN)
		ClearTutorialConstructions(m_ClearArmyConstruction, scope, NTutorial::IsArmyConstruction);
	if (m_ClearBuildingConstruction != NTutorial::NOT_GIVEN)
		ClearTutorialConstructions(m_ClearBuildingConstruction, scope, NTutorial::IsBuildingConstruction);
}

void CTutorialEffect::Enforce()
{
	using T = CTutorialInterface;
	// Sent on each call without asking whether the view is already closed; the opening loop below
	// does the same.
	if (m_KeepWindowClosed)
		for (int view : m_CloseWindows)
			RequestTutorialAction(T::ACTION_CLOSE, view);
	if (m_KeepWindowOpen)
		for (int view : m_OpenWindows)
			RequestTutorialAction(T::ACTION_OPEN, view);
	// The three allow flags start as true, so a page has to refuse a selection explicitly.
	if (!m_AllowSelectArmy)
		RequestTutorialAction(T::ACTION_DESELECT, T::CODE_ARMY);
	if (!m_AllowSelectNavy)
		RequestTutorialAction(T::ACTION_DESELECT, T::CODE_NAVY);
	if (!m_AllowSelectProvince)
		RequestTutorialAction(T::ACTION_DESELECT, T::CODE_PROVINCE);
	CGameState* state = CGameState::GetInstance();
	// Holds the speed at exactly this value, in both directions: with 3, a speed of 5 drops to 3
	// and a speed of 2 rises to 3.
	if (IsTutorialSpeed(m_MaxSpeed) && state->GetSpeed() != m_MaxSpeed)
		state->SetSpeed(m_MaxSpeed);
}
