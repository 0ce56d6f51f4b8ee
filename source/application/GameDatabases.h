// The game's definition databases: read at start-up in their fixed order, each announcing itself on the setup log, and deleted at shutdown.
#pragma once

// Builds the modifier key table, then reads the databases from the common data folder. The countries take the
// object types that draw their units from the graphics object, when there is one.
void LoadGameDatabases();
// After the databases: the game state starts a new game on the map's provinces and the countries, dated
// the define START_DATE, and the history runs up to that date.
void InitGameState();
// The history read again and run up to the game's date on emptied provinces and countries: a new game at a start
// date (the define START_DATE when asked). Players are dropped when asked.
void ReloadHistory(bool dropPlayers, bool resetDate);
// Deletes the databases and the key table.
void DestroyGameDatabases();
