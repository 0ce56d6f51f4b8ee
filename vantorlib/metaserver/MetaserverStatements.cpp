#include "metaserver/MetaserverStatements.h"

namespace
{
	// The tables of players in games and of the ladder have a column "user": statements quote it, as
	// PostgreSQL reserves the word.
	const SMetaserverStatement METASERVER_STATEMENTS[] = {
		{STATEMENT_USER_BY_NAME, "user_by_name", "t",
			"SELECT id, username, password, idletime, type, status FROM users WHERE username = ?"},
		{STATEMENT_USER_ID_BY_NAME, "user_id_by_name", "t", "SELECT id FROM users WHERE username = ?"},
		{STATEMENT_USER_TYPE_BY_ID, "user_type_by_id", "i", "SELECT type FROM users WHERE id = ?"},
		{STATEMENT_ALL_USERS, "all_users", "",
			"SELECT id, username, '', idletime, type, status FROM users ORDER BY id"},
		{STATEMENT_INSERT_USER, "insert_user", "ttt",
			"INSERT INTO users (username, password, type) VALUES (?, ?, ?) RETURNING id"},
		{STATEMENT_SET_USER_PASSWORD, "set_user_password", "ti", "UPDATE users SET password = ? WHERE id = ?"},
		{STATEMENT_SET_USER_IDLETIME, "set_user_idletime", "it", "UPDATE users SET idletime = ? WHERE username = ?"},
		{STATEMENT_SET_USER_STATUS, "set_user_status", "tt", "UPDATE users SET status = ? WHERE username = ?"},

		{STATEMENT_GAME_USER_BY_NAME, "game_user_by_name", "t",
			"SELECT id, loggedin, started_games, joined_games, '', username, password, type, status, idletime, salt "
			"FROM {game}_users WHERE username = ?"},
		{STATEMENT_GAME_USER_ID_BY_NAME, "game_user_id_by_name", "t", "SELECT id FROM {game}_users WHERE username = ?"},
		{STATEMENT_GAME_USER_TYPE_BY_ID, "game_user_type_by_id", "i", "SELECT type FROM {game}_users WHERE id = ?"},
		{STATEMENT_ALL_GAME_USERS, "all_game_users", "",
			"SELECT id, loggedin, started_games, joined_games, '', username, '', type, status, idletime, '' "
			"FROM {game}_users ORDER BY id"},
		{STATEMENT_INSERT_GAME_USER, "insert_game_user", "ttt",
			"INSERT INTO {game}_users (username, password, type) VALUES (?, ?, ?) RETURNING id"},
		{STATEMENT_SET_GAME_USER_PASSWORD, "set_game_user_password", "ti",
			"UPDATE {game}_users SET password = ?, salt = '' WHERE id = ?"},
		{STATEMENT_SET_GAME_USER_IDLETIME, "set_game_user_idletime", "it",
			"UPDATE {game}_users SET idletime = ? WHERE username = ?"},
		{STATEMENT_SET_GAME_USER_STATUS, "set_game_user_status", "tt",
			"UPDATE {game}_users SET status = ? WHERE username = ?"},
		{STATEMENT_COUNT_GAME_USER_LOGIN, "count_game_user_login", "i",
			"UPDATE {game}_users SET loggedin = loggedin + 1 WHERE id = ?"},
		{STATEMENT_GAME_USER_COUNTERS, "game_user_counters", "i",
			"SELECT loggedin, started_games, joined_games FROM {game}_users WHERE id = ?"},

		{STATEMENT_INSERT_CREATED_GAME, "insert_created_game", "ttittt",
			"INSERT INTO created_{game}_games (name, creator, status, ladder, password, datetime, type) "
			"VALUES (?, ?, 'created', ?, ?, ?, ?) RETURNING id"},
		{STATEMENT_CREATED_GAMES_BY_STATUS, "created_games_by_status", "tt",
			"SELECT id, name, creator, status, ladder, password, datetime, type FROM created_{game}_games "
			"WHERE creator = ? AND status = ? ORDER BY id"},
		{STATEMENT_SET_CREATED_GAME_STATUS, "set_created_game_status", "ti",
			"UPDATE created_{game}_games SET status = ? WHERE id = ?"},

		{STATEMENT_STORE_GAME, "store_game", "it",
			"INSERT INTO {game}_stored_games (id, games) VALUES (?, ?) "
			"ON CONFLICT (id) DO UPDATE SET games = excluded.games"},
		{STATEMENT_STORED_GAME_BY_ID, "stored_game_by_id", "i", "SELECT id, games FROM {game}_stored_games WHERE id = ?"},
	};

	static_assert(sizeof(METASERVER_STATEMENTS) / sizeof(METASERVER_STATEMENTS[0]) == STATEMENT_COUNT,
		"every statement of the list has its entry in the table");
}

const SMetaserverStatement& GetMetaserverStatement(EMetaserverStatement statement)
{
	return METASERVER_STATEMENTS[statement];
}
