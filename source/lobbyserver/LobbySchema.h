// The tables of the lobby database, one layout for every game it serves: the default game's login
// table "users", and the game's users, created games, players in games, stored games with their sizes
// and the accounts they are charged to, and ladder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CMetaserverDatabase;

// The statements that create whatever tables and indexes are missing, and fill in the sizes and charged
// accounts of stored games that lack theirs. The id column is the back end's own key that the database counts up itself.
std::vector<std::string> LobbySchemaStatements(const CMetaserverDatabase& database, std::string_view idColumn);
