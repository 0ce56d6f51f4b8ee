// The sample world loaded as the program loads it at start-up, for tests that play whole games on it: the system
// interface, the game's commands, English texts, no autosaves, the defines, the databases and a game state.
#pragma once

#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <string>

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
