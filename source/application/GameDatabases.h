// The game's definition databases: read at start-up in their fixed order, each announcing itself on the setup log, and deleted at shutdown.
#pragma once

// Builds the modifier key table, then reads the databases from the common data folder.
void LoadGameDatabases();
// After the databases: the game state starts a new game on the map's provinces and the countries, dated
// the define START_DATE.
void InitGameState();
// Deletes the databases and the key table.
void DestroyGameDatabases();
