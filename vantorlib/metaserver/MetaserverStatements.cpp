#include "metaserver/MetaserverStatements.h"

// A user's ladder row, and how many rows score higher.
#define METASERVER_LADDER_COLUMNS "l.user, l.started, l.finnished, l.won, l.lost, l.draw, l.score"
#define METASERVER_LADDER_HIGHER_COUNT "(SELECT COUNT(*) FROM {game}_ladder x WHERE x.score > l.score)"

namespace
{
	// The tables of players in games and of the ladder have a column "user", a word PostgreSQL
	// reserves: statements name it after its table's name and insert their rows in column order.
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
		{STATEMENT_RESET_USER_IDLETIMES, "reset_user_idletimes", "", "UPDATE users SET idletime = 0"},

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
		{STATEMENT_INSERT_GAME_USER_WITH_ID, "insert_game_user_with_id", "ittt",
			"INSERT INTO {game}_users (id, username, password, type) VALUES (?, ?, ?, ?)"},
		{STATEMENT_SET_GAME_USER_PASSWORD, "set_game_user_password", "ti",
			"UPDATE {game}_users SET password = ?, salt = '' WHERE id = ?"},
		{STATEMENT_SET_GAME_USER_IDLETIME, "set_game_user_idletime", "it",
			"UPDATE {game}_users SET idletime = ? WHERE username = ?"},
		{STATEMENT_SET_GAME_USER_STATUS, "set_game_user_status", "tt",
			"UPDATE {game}_users SET status = ? WHERE username = ?"},
		{STATEMENT_RESET_GAME_USER_IDLETIMES, "reset_game_user_idletimes", "", "UPDATE {game}_users SET idletime = 0"},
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
		{STATEMENT_SET_CREATOR_GAMES_STATUS, "set_creator_games_status", "ttt",
			"UPDATE created_{game}_games SET status = ? WHERE creator = ? AND status = ?"},
		{STATEMENT_DELETE_CREATED_GAMES_OF, "delete_created_games_of", "t",
			"DELETE FROM created_{game}_games WHERE creator = ? AND status = 'created'"},
		{STATEMENT_DELETE_CREATED_GAME, "delete_created_game", "i", "DELETE FROM created_{game}_games WHERE id = ?"},
		{STATEMENT_INSERT_GAME_PLAYER, "insert_game_player", "ii", "INSERT INTO users_in_{game}games VALUES (?, ?)"},
		{STATEMENT_GAMES_OF_PLAYER, "games_of_player", "i",
			"SELECT g.creator, g.id FROM created_{game}_games g, users_in_{game}games p "
			"WHERE p.game = g.id AND p.user = ? ORDER BY g.id"},

		{STATEMENT_STORE_GAME, "store_game", "it",
			"INSERT INTO {game}_stored_games (id, games) VALUES (?, ?) "
			"ON CONFLICT (id) DO UPDATE SET games = excluded.games"},
		{STATEMENT_STORED_GAME_BY_ID, "stored_game_by_id", "i", "SELECT id, games FROM {game}_stored_games WHERE id = ?"},
		{STATEMENT_DELETE_STORED_GAME, "delete_stored_game", "i", "DELETE FROM {game}_stored_games WHERE id = ?"},

		{STATEMENT_INSERT_LADDER, "insert_ladder", "iiiiiir",
			"INSERT INTO {game}_ladder VALUES (?, ?, ?, ?, ?, ?, ?)"},
		{STATEMENT_LADDER, "ladder", "i",
			"SELECT u.id, u.username, '', u.idletime, u.type, u.status, " METASERVER_LADDER_COLUMNS
			" FROM users u, {game}_ladder l WHERE u.id = l.user ORDER BY l.score DESC, u.id LIMIT ?"},
		{STATEMENT_GAME_LADDER, "game_ladder", "i",
			"SELECT u.id, u.username, '', u.idletime, u.type, u.status, " METASERVER_LADDER_COLUMNS
			" FROM {game}_users u, {game}_ladder l WHERE u.id = l.user ORDER BY l.score DESC, u.id LIMIT ?"},
		{STATEMENT_USER_LADDER_BY_NAME, "user_ladder_by_name", "t",
			"SELECT u.id, u.username, '', u.idletime, u.type, u.status, " METASERVER_LADDER_COLUMNS ", " METASERVER_LADDER_HIGHER_COUNT
			" FROM users u, {game}_ladder l WHERE u.id = l.user AND u.username = ?"},
		{STATEMENT_GAME_USER_LADDER_BY_NAME, "game_user_ladder_by_name", "t",
			"SELECT u.id, u.username, '', u.idletime, u.type, u.status, " METASERVER_LADDER_COLUMNS ", " METASERVER_LADDER_HIGHER_COUNT
			" FROM {game}_users u, {game}_ladder l WHERE u.id = l.user AND u.username = ?"},
	};

	static_assert(sizeof(METASERVER_STATEMENTS) / sizeof(METASERVER_STATEMENTS[0]) == STATEMENT_COUNT,
		"every statement of the list has its entry in the table");
}

const SUserColumns& GetUserColumns(bool defaultGame)
{
	static const SUserColumns defaultGameUsers{1, 2, 3, 4, 5};
	static const SUserColumns gameUsers{5, 6, 9, 7, 8};
	return defaultGame ? defaultGameUsers : gameUsers;
}

const SMetaserverStatement& GetMetaserverStatement(EMetaserverStatement statement)
{
	return METASERVER_STATEMENTS[statement];
}

#undef METASERVER_LADDER_COLUMNS
#undef METASERVER_LADDER_HIGHER_COUNT
