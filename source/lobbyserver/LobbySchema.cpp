#include "lobbyserver/LobbySchema.h"

#include "core/StringUtils.h"
#include "metaserver/MetaserverDatabase.h"

namespace
{
	// "{game}" is the game's name, "{id}" the back end's counted key; "user" is quoted, as PostgreSQL
	// reserves the word.
	const char* const LOBBY_SCHEMA[] = {
		"CREATE TABLE IF NOT EXISTS users (id {id}, username TEXT NOT NULL UNIQUE, password TEXT NOT NULL DEFAULT '', "
		"idletime INTEGER NOT NULL DEFAULT 0, type TEXT NOT NULL DEFAULT 'normal', status TEXT NOT NULL DEFAULT 'normal')",
		"CREATE TABLE IF NOT EXISTS {game}_users (id {id}, username TEXT NOT NULL UNIQUE, password TEXT NOT NULL DEFAULT '', "
		"type TEXT NOT NULL DEFAULT 'normal', status TEXT NOT NULL DEFAULT 'normal', idletime INTEGER NOT NULL DEFAULT 0, "
		"salt TEXT NOT NULL DEFAULT '', loggedin INTEGER NOT NULL DEFAULT 0, started_games INTEGER NOT NULL DEFAULT 0, "
		"joined_games INTEGER NOT NULL DEFAULT 0)",
		"CREATE TABLE IF NOT EXISTS created_{game}_games (id {id}, name TEXT NOT NULL, creator TEXT NOT NULL, "
		"status TEXT NOT NULL, ladder INTEGER NOT NULL DEFAULT 0, password TEXT NOT NULL DEFAULT '', "
		"datetime TEXT NOT NULL DEFAULT '', type TEXT NOT NULL DEFAULT 'VELMAR_NORMAL')",
		"CREATE INDEX IF NOT EXISTS created_{game}_games_by_creator ON created_{game}_games (creator)",
		"CREATE TABLE IF NOT EXISTS users_in_{game}games (\"user\" INTEGER NOT NULL, game INTEGER NOT NULL, "
		"PRIMARY KEY (\"user\", game))",
		"CREATE INDEX IF NOT EXISTS users_in_{game}games_by_game ON users_in_{game}games (game)",
		"CREATE TABLE IF NOT EXISTS {game}_stored_games (id INTEGER PRIMARY KEY, games TEXT NOT NULL)",
		"CREATE TABLE IF NOT EXISTS {game}_stored_sizes (id INTEGER PRIMARY KEY, bytes BIGINT NOT NULL)",
		// The stored games of a database made before their sizes were kept get theirs once.
		"INSERT INTO {game}_stored_sizes (id, bytes) SELECT s.id, length(s.games) FROM {game}_stored_games s "
		"WHERE NOT EXISTS (SELECT 1 FROM {game}_stored_sizes z WHERE z.id = s.id)",
		// The account each stored game is charged to; a database made before gets its games' creators once.
		"CREATE TABLE IF NOT EXISTS {game}_stored_charges (id INTEGER PRIMARY KEY, account TEXT NOT NULL)",
		"CREATE INDEX IF NOT EXISTS {game}_stored_charges_by_account ON {game}_stored_charges (account)",
		"INSERT INTO {game}_stored_charges (id, account) SELECT z.id, g.creator FROM {game}_stored_sizes z, created_{game}_games g "
		"WHERE g.id = z.id AND NOT EXISTS (SELECT 1 FROM {game}_stored_charges c WHERE c.id = z.id)",
		// The account each created game counts for among the games it keeps: the one that announced or last
		// launched it, whoever it is handed to. A database made before gets none: its games count for nobody
		// and are never removed to make room.
		"CREATE TABLE IF NOT EXISTS {game}_kept_charges (id INTEGER PRIMARY KEY, account TEXT NOT NULL)",
		"CREATE INDEX IF NOT EXISTS {game}_kept_charges_by_account ON {game}_kept_charges (account)",
		"CREATE TABLE IF NOT EXISTS {game}_ladder (\"user\" INTEGER PRIMARY KEY, started INTEGER NOT NULL DEFAULT 1, "
		"finnished INTEGER NOT NULL DEFAULT 0, won INTEGER NOT NULL DEFAULT 0, lost INTEGER NOT NULL DEFAULT 0, "
		"draw INTEGER NOT NULL DEFAULT 0, score DOUBLE PRECISION NOT NULL DEFAULT 1000)",
	};
}

std::vector<std::string> LobbySchemaStatements(const CMetaserverDatabase& database, std::string_view idColumn)
{
	const std::string id(idColumn);
	std::vector<std::string> statements;
	for (const char* text : LOBBY_SCHEMA)
	{
		std::string statement = database.WithGameName(text);
		StringReplaceAll(statement, "{id}", id.c_str());
		statements.push_back(std::move(statement));
	}
	return statements;
}
