// The sample world loaded as the program loads it at start-up, for tests that play whole games on it: the system
// interface, the game's commands, English texts, no autosaves, the defines, the databases and a game state.
#pragma once

#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <string>
#include <utility>
#include <vector>

// False when the texts could not be loaded; the rest is loaded all the same.
inline bool LoadSampleWorld(bool withUnitCommands = false)
{
	SetSystemInterface(new CPosixSystemInterface);
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	if (withUnitCommands)
		RegisterUnitCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	const bool texts = LoadTextDatabase("localisation", "", 0, 1);
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	return texts;
}

// What the program's start-up does for the map after the databases: places and ports, naval distances, seasons.
inline void SetUpSampleMapData()
{
	CMap* map = CMap::GetInstance();
	map->ClearTemplatePixels();
	map->LoadPositionsAndDistances(0);
	map->ReadSeasons();
}

// Undoes LoadSampleWorld: the game state, the databases, the texts, the commands and the system interface.
inline void UnloadSampleWorld()
{
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	CommandRegistryDeleteAll();
	DestroySystemInterface();
}

// Sets up a new seeded game from the history of the start date, as the program does, and saves it under the name.
inline bool SetUpSampleGame(const CDate& start, int seed, const char* save, std::string& error)
{
	CHeadlessGame::SSettings settings;
	settings.startDate = start;
	settings.seeded = true;
	settings.seed = seed;
	settings.save = save;
	CHeadlessGame setUp;
	return setUp.Run(settings, error);
}

// The countries of the game that own land (the rebels aside), and how many of them have an army of their own, with
// regiments, standing in their capital; each country without one is named in unarmed.
inline std::pair<int, int> CountArmedCapitals(std::vector<std::string>& unarmed)
{
	std::pair<int, int> counts{0, 0};
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr || country->GetTag().IsRebel() || country->GetOwnedProvinces().empty())
			continue;
		++counts.first;
		bool armed = false;
		for (const CUnit* unit : country->GetUnits())
			armed = armed || (unit->IsArmy() && unit->GetNumSubUnits() > 0 && unit->GetLocation() != nullptr &&
								 unit->GetLocation()->GetId() == country->GetCapital());
		if (armed)
			++counts.second;
		else
			unarmed.push_back(country->GetTag().GetText());
	}
	return counts;
}
