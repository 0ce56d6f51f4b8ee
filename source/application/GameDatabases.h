// The game's definition databases: read at start-up in their fixed order, each announcing itself on the setup log, and deleted at shutdown.
#pragma once

// Builds the modifier key table, then reads the databases from the common data folder.
void LoadGameDatabases();
// Deletes the databases and the key table.
void DestroyGameDatabases();
