/*
 * Holds the lobby server's SQL as one constant table, with lookups for a statement's entry and for
 * the column positions of a user's row. An entry pairs the statement with its log name, one type
 * letter for each question mark and the text, where {game} has yet to be replaced by the game's
 * name. Some entries depend on the order in which they run: store_game_size takes the id from the
 * stored games, so it writes nothing before store_game has run, and
 * delete_kept_charges_of_created_games_of finds its ids among the created games, so it must run
 * before delete_created_games_of.
 */
#include "metaserver/MetaserverStatements.h"

// A created game's row.
#define METASERVER_CREATED_GAME_COLUMNS "id, name, creator, status, ladder, password, datetime, type"
// A user's ladder row, and how many rows score higher.
#define METASERVER_LADDER_COLUMNS "l.user, l.started, l.finnished, l.won, l.lost, l.draw, l.score"
// The subquery refers to the outer row as l, so it works only in a statement that gives the ladder
// table that alias. The comparison is strict, so equal scores get equal counts: scores of 50, 40,
// 40 and 30 give 0, 1, 1 and 3, and the best row has 0. It follows six user columns and seven
// ladder columns, which puts it at position 13. These macros are joined to the neighbouring string
// literals as they stand, so the literals must supply the blanks and commas around them.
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
		{STATEMENT_COUNT_GAME_USER_STARTED, "count_game_user_started", "i",
			"UPDATE {game}_users SET started_games = started_games + 1 WHERE id = ?"},
		{STATEMENT_COUNT_GAME_USER_JOINED, "count_game_user_joined", "i",
			"UPDATE {game}_users SET joined_games = joined_games + 1 WHERE id = ?"},

		{STATEMENT_INSERT_CREATED_GAME, "insert_created_game", "ttittt",
			"INSERT INTO created_{game}_games (name, creator, status, ladder, password, datetime, type) "
			"VALUES (?, ?, 'created', ?, ?, ?, ?) RETURNING id"},
		{STATEMENT_CREATED_GAMES_BY_STATUS, "created_games_by_status", "tt",
			"SELECT " METASERVER_CREATED_GAME_COLUMNS " FROM created_{game}_games WHERE creator = ? AND status = ? ORDER BY id"},
		{STATEMENT_CREATED_GAME_BY_ID, "created_game_by_id", "i",
			"SELECT " METASERVER_CREATED_GAME_COLUMNS " FROM created_{game}_games WHERE id = ?"},
		{STATEMENT_CREATED_GAMES_OF, "created_games_of", "t",
			"SELECT " METASERVER_CREATED_GAME_COLUMNS " FROM created_{game}_games WHERE creator = ? ORDER BY id"},
		{STATEMENT_SET_CREATED_GAME_STATUS, "set_created_game_status", "ti",
			"UPDATE created_{game}_games SET status = ? WHERE id = ?"},
		{STATEMENT_SET_CREATED_GAME_CREATOR, "set_created_game_creator", "ti",
			"UPDATE created_{game}_games SET creator = ? WHERE id = ?"},
		{STATEMENT_SET_CREATOR_GAMES_STATUS, "set_creator_games_status", "ttt",
			"UPDATE created_{game}_games SET status = ? WHERE creator = ? AND status = ?"},
		{STATEMENT_DELETE_CREATED_GAMES_OF, "delete_created_games_of", "t",
			"DELETE FROM created_{game}_games WHERE creator = ? AND status = 'created'"},
		{STATEMENT_COUNT_OPEN_GAMES_OF, "count_open_games_of", "t",
			"SELECT COUNT(*) FROM created_{game}_games WHERE creator = ? AND status IN ('created', 'RUNNING_LOBBY')"},
		{STATEMENT_COUNT_KEPT_GAMES_OF, "count_kept_games_of", "t",
			"SELECT COUNT(*) FROM created_{game}_games g, {game}_kept_charges c "
			"WHERE c.id = g.id AND c.account = ? AND g.creator = c.account"},
		{STATEMENT_OLDEST_LEFT_GAMES_OF, "oldest_left_games_of", "ti",
			"SELECT g.id, g.name FROM created_{game}_games g, {game}_kept_charges c "
			"WHERE c.id = g.id AND c.account = ? AND g.creator = c.account "
			"AND g.status NOT IN ('created', 'NEW', 'RUNNING_LOBBY', 'RUNNING') "
			"ORDER BY CASE WHEN g.status = 'FINNISHED' THEN 0 ELSE 1 END, g.id LIMIT ?"},
		{STATEMENT_COUNT_TAKEN_GAMES_OF, "count_taken_games_of", "t",
			"SELECT COUNT(*) FROM created_{game}_games g, {game}_kept_charges c "
			"WHERE c.id = g.id AND g.creator = ? AND c.account <> g.creator"},
		{STATEMENT_KEPT_CHARGE_OF_GAME, "kept_charge_of_game", "i", "SELECT account FROM {game}_kept_charges WHERE id = ?"},
		{STATEMENT_CHARGE_KEPT_GAME, "charge_kept_game", "it",
			"INSERT INTO {game}_kept_charges (id, account) VALUES (?, ?) "
			"ON CONFLICT (id) DO UPDATE SET account = excluded.account"},
		{STATEMENT_DELETE_KEPT_GAME_CHARGE, "delete_kept_game_charge", "i", "DELETE FROM {game}_kept_charges WHERE id = ?"},
		{STATEMENT_DELETE_KEPT_CHARGES_OF_CREATED_GAMES_OF, "delete_kept_charges_of_created_games_of", "t",
			"DELETE FROM {game}_kept_charges WHERE id IN "
			"(SELECT id FROM created_{game}_games WHERE creator = ? AND status = 'created')"},
		{STATEMENT_DELETE_CREATED_GAME, "delete_created_game", "i", "DELETE FROM created_{game}_games WHERE id = ?"},
		{STATEMENT_INSERT_GAME_PLAYER, "insert_game_player", "ii", "INSERT INTO users_in_{game}games VALUES (?, ?)"},
		{STATEMENT_DELETE_GAME_PLAYERS, "delete_game_players", "i", "DELETE FROM users_in_{game}games WHERE game = ?"},
		{STATEMENT_GAME_PLAYER, "game_player", "ii",
			"SELECT p.game, p.user FROM users_in_{game}games p WHERE p.game = ? AND p.user = ?"},
		{STATEMENT_GAME_PLAYERS, "game_players", "i",
			"SELECT u.id, u.username FROM users u, users_in_{game}games p WHERE p.user = u.id AND p.game = ? ORDER BY u.id"},
		{STATEMENT_GAME_USER_PLAYERS, "game_user_players", "i",
			"SELECT u.id, u.username FROM {game}_users u, users_in_{game}games p WHERE p.user = u.id AND p.game = ? ORDER BY u.id"},
		{STATEMENT_GAMES_OF_PLAYER, "games_of_player", "i",
			"SELECT g.creator, g.id FROM created_{game}_games g, users_in_{game}games p "
			"WHERE p.game = g.id AND p.user = ? ORDER BY g.id"},

		{STATEMENT_STORE_GAME, "store_game", "it",
			"INSERT INTO {game}_stored_games (id, games) VALUES (?, ?) "
			"ON CONFLICT (id) DO UPDATE SET games = excluded.games"},
		{STATEMENT_STORED_GAME_BY_ID, "stored_game_by_id", "i", "SELECT id, games FROM {game}_stored_games WHERE id = ?"},
		{STATEMENT_STORED_GAME_LENGTH, "stored_game_length", "i",
			"SELECT s.id, COALESCE(z.bytes, length(s.games)) FROM {game}_stored_games s "
			"LEFT JOIN {game}_stored_sizes z ON z.id = s.id WHERE s.id = ?"},
		{STATEMENT_DELETE_STORED_GAME, "delete_stored_game", "i", "DELETE FROM {game}_stored_games WHERE id = ?"},
		{STATEMENT_REPLACE_STORED_GAME, "replace_stored_game", "ti", "UPDATE {game}_stored_games SET games = ? WHERE id = ?"},
		{STATEMENT_STORE_GAME_SIZE, "store_game_size", "ii",
			"INSERT INTO {game}_stored_sizes (id, bytes) SELECT id, ? FROM {game}_stored_games WHERE id = ? "
			"ON CONFLICT (id) DO UPDATE SET bytes = excluded.bytes"},
		{STATEMENT_DELETE_STORED_GAME_SIZE, "delete_stored_game_size", "i", "DELETE FROM {game}_stored_sizes WHERE id = ?"},
		{STATEMENT_STORED_BYTES_OF, "stored_bytes_of", "ti",
			"SELECT COALESCE(SUM(z.bytes), 0) FROM {game}_stored_sizes z, {game}_stored_charges c "
			"WHERE z.id = c.id AND c.account = ? AND z.id <> ?"},
		{STATEMENT_CHARGE_STORED_GAME, "charge_stored_game", "it",
			"INSERT INTO {game}_stored_charges (id, account) VALUES (?, ?) "
			"ON CONFLICT (id) DO UPDATE SET account = excluded.account"},
		{STATEMENT_DELETE_STORED_GAME_CHARGE, "delete_stored_game_charge", "i", "DELETE FROM {game}_stored_charges WHERE id = ?"},

		{STATEMENT_INSERT_LADDER, "insert_ladder", "iiiiiir",
			"INSERT INTO {game}_ladder VALUES (?, ?, ?, ?, ?, ?, ?)"},
		{STATEMENT_LADDER_ROW, "ladder_row", "i", "SELECT " METASERVER_LADDER_COLUMNS " FROM {game}_ladder l WHERE l.user = ?"},
		{STATEMENT_COUNT_LADDER_STARTED, "count_ladder_started", "i",
			"UPDATE {game}_ladder SET started = started + 1 WHERE {game}_ladder.user = ?"},
		{STATEMENT_SET_LADDER_RESULTS, "set_ladder_results", "iiiii",
			"UPDATE {game}_ladder SET finnished = ?, won = ?, draw = ?, lost = ? WHERE {game}_ladder.user = ?"},
		{STATEMENT_SET_LADDER_SCORE, "set_ladder_score", "ri", "UPDATE {game}_ladder SET score = ? WHERE {game}_ladder.user = ?"},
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

		{STATEMENT_BEGIN, "begin", "", "BEGIN"},
		{STATEMENT_COMMIT, "commit", "", "COMMIT"},
		{STATEMENT_ROLLBACK, "rollback", "", "ROLLBACK"},
	};

	// The array takes its size from its entries, so a statement added to the list without an
	// entry, or an entry without a statement, stops the build here. Only the counts are compared:
	// two entries that change places still pass, and each statement would then run the other's
	// text. A new entry must therefore stand at the same place in the table as its name has in the
	// list, and STATEMENT_COUNT must stay last there, since its value is the number of names
	// before it.
	static_assert(sizeof(METASERVER_STATEMENTS) / sizeof(METASERVER_STATEMENTS[0]) == STATEMENT_COUNT,
		"every statement of the list has its entry in the table");
}

// The positions are those of the select lists, not of the database tables, so the layout has to
// match the statement that was run. With the default game's layout, a row of game_user_by_name
// would give loggedin as the name. The ladder statements that join users select their first six
// columns in the default game's order even when they read {game}_users, so that layout fits them
// too. Both layouts are static, and the returned reference stays valid after the call.
const SUserColumns& GetUserColumns(bool defaultGame)
{
	// Matches user_by_name, which selects id, username, password, idletime, type and status as
	// columns 0 to 5. The statement all_users selects an empty literal in place of the password,
	// so column 2 still exists and idletime, type and status keep positions 3, 4 and 5.
	static const SUserColumns defaultGameUsers{1, 2, 3, 4, 5};
	// The values follow the order of the struct's fields, not that of the row: idletime is the
	// third field but comes after type and status in the select list, hence 9 before 7 and 8.
	// Columns 1 to 3 are the counters and column 4 is an empty literal, so the username starts at
	// 5. Adding or removing a column before idletime in either game user statement means changing
	// these numbers as well.
	static const SUserColumns gameUsers{5, 6, 9, 7, 8};
	return defaultGame ? defaultGameUsers : gameUsers;
}

// The reference points into the constant table, so callers may keep it and must not free it.
// Values have to be bound in the order of the question marks, which can differ from the order of
// the columns: set_ladder_results takes finnished, won, draw, lost and then the user, while the
// ladder rows are read with lost before draw. STATEMENT_COUNT is no statement and must not be
// passed, because its value lies one past the last entry.
const SMetaserverStatement& GetMetaserverStatement(EMetaserverStatement statement)
{
	// The statement's value is its index, with no search by the entry's own statement field:
	// STATEMENT_USER_TYPE_BY_ID has the value 2 and picks the third entry, user_type_by_id.
	return METASERVER_STATEMENTS[statement];
}

#undef METASERVER_CREATED_GAME_COLUMNS
#undef METASERVER_LADDER_COLUMNS
#undef METASERVER_LADDER_HIGHER_COUNT
