/*
 * Turns the names and words of tutorial scripts into numbers and finds the game and provinces the
 * tutorial acts on. Unknown names are logged and replaced by a fallback code, so reading goes on
 * after a misspelt one. The construction tests have one signature, which lets them be passed as
 * function pointers.
 */
#include "frontend/TutorialHelpers.h"

#include "application/InGameIdler.h"
#include "core/Log.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Construction.h"
#include "gamestate/GameState.h"
#include "script/ScriptReader.h"

#include <array>
#include <utility>

namespace
{
// Names are matched exactly, case included.
constexpr std::array<std::pair<const char*, int>, 11> TUTORIAL_VIEWS = {{{"all", 11}, {"diplomacyview", 12}, {"budgetview", 13},
	{"ideasview", 14}, {"militaryview", 15}, {"militarybuildview", 16}, {"overviewview", 17}, {"victoryview", 18},
	{"build_building_view", 19}, {"build_ship_view", 20}, {"build_army_view", 21}}};
// The position sets the code, counted from 1: "terrain" is 1 and "supply" is 10, so moving an
// entry changes its code.
constexpr std::array<const char*, 10> TUTORIAL_MAP_MODES = {
	"terrain", "political", "diplomatic", "dominance", "culture", "revolt", "economy", "manpower", "fort_level", "supply"};

void LogInvalidTutorialName(const std::string& name)
{
	CLog("tutorial", __LINE__, LOG_ERROR) << "Invalid argument to tutorial function: " << name << std::endl;
}
}

namespace NTutorial
{
CInGameIdler* GetGame()
{
	// Asking does not create a game state, and the cast gives null while another kind of idler is
	// running.
	CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? dynamic_cast<CInGameIdler*>(state->GetIdler()) : nullptr;
}

int ParseTutorialView(const std::string& name)
{
	for (const auto& [viewName, code] : TUTORIAL_VIEWS)
		if (name == viewName)
			return code;
	LogInvalidTutorialName(name);
	return 0;
}

int ParseTutorialMapMode(const std::string& name)
{
	for (std::size_t i = 0; i < TUTORIAL_MAP_MODES.size(); ++i)
		if (name == TUTORIAL_MAP_MODES[i])
			return static_cast<int>(i) + 1;
	LogInvalidTutorialName(name);
	return 1;
}

int ReadNumberOrWord(CScriptReader& reader, const char* word)
{
	if (reader.GetValueText() == word)
		return ALL;
	int value = NOT_GIVEN;
	reader.ReadInt(value);
	return value;
}

void ReadView(CScriptReader& reader, std::vector<int>& views)
{
	std::string name;
	reader.ReadString(name);
	// An unknown name is still appended, as 0.
	views.push_back(ParseTutorialView(name));
}

std::vector<CProvince*> GetScopeProvinces(const CScriptScope& scope)
{
	std::vector<CProvince*> provinces;
	const CCountry* country = scope.GetCountry().IsValid() ? scope.GetCountry().GetCountry() : nullptr;
	// Without a valid country the loop runs over an empty list; ids that match no province are
	// skipped.
	for (int id : country != nullptr ? country->GetOwnedProvinces() : std::vector<int>())
		if (CProvince* province = CGameState::GetInstance()->FindProvince(id))
			provinces.push_back(province);
	return provinces;
}

bool IsNavyConstruction(const CConstruction& item)
{
	// The army test differs only in IsNaval, so a military item is one or the other, never both.
	return item.IsMilitary() && item.IsNaval();
}

bool IsArmyConstruction(const CConstruction& item)
{
	return item.IsMilitary() && !item.IsNaval();
}

bool IsBuildingConstruction(const CConstruction& item)
{
	return item.IsBuilding();
}
}
