// What every test of a game on the sample world loads first, as the program does: the game's commands, English
// texts, no autosaves, the id registry, the defines and the databases. The sample data must be mounted.
#pragma once

#include <gtest/gtest.h>

#include "application/GameDatabases.h"
#include "gamestate/GameCommands.h"
#include "network/CommandRegistry.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"

inline void LoadSampleGameDatabases()
{
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	// The id registry is ready before the databases register their objects (events are found by their ids).
	InitIds(0, 0);
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
}
