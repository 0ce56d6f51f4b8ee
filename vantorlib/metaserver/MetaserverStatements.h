// The catalogue of the only statements the lobby server runs against its database. Values are bound
// to their parameters, never spliced into the text; a statement names its result columns in the
// positions its callers read. New statements are added here, to the list and to the table.
#pragma once

enum EMetaserverStatement : int
{
	// The default game's users: id, username, password, idletime, type, status.
	STATEMENT_USER_BY_NAME,
	STATEMENT_USER_ID_BY_NAME,
	STATEMENT_USER_TYPE_BY_ID,
	// Every user as STATEMENT_USER_BY_NAME reads him, without the password.
	STATEMENT_ALL_USERS,
	// Answers the new id.
	STATEMENT_INSERT_USER,
	STATEMENT_SET_USER_PASSWORD,
	STATEMENT_SET_USER_IDLETIME,
	STATEMENT_SET_USER_STATUS,

	// The game's users: 0 id, 1 loggedin, 2 started_games, 3 joined_games, 5 username, 6 password,
	// 7 type, 8 status, 9 idletime, 10 salt.
	STATEMENT_GAME_USER_BY_NAME,
	STATEMENT_GAME_USER_ID_BY_NAME,
	STATEMENT_GAME_USER_TYPE_BY_ID,
	// Every user as STATEMENT_GAME_USER_BY_NAME reads him, without password and salt.
	STATEMENT_ALL_GAME_USERS,
	// Answers the new id.
	STATEMENT_INSERT_GAME_USER,
	// A new password hash clears the salt of the old digest rule.
	STATEMENT_SET_GAME_USER_PASSWORD,
	STATEMENT_SET_GAME_USER_IDLETIME,
	STATEMENT_SET_GAME_USER_STATUS,
	STATEMENT_COUNT_GAME_USER_LOGIN,
	// loggedin, started_games, joined_games.
	STATEMENT_GAME_USER_COUNTERS,

	// The game's created games: 0 id, 1 name, 2 creator, 3 status, 4 ladder, 5 password, 6 datetime, 7 type.
	// The insert gives the status "created" and answers the new id.
	STATEMENT_INSERT_CREATED_GAME,
	STATEMENT_CREATED_GAMES_BY_STATUS,
	STATEMENT_SET_CREATED_GAME_STATUS,

	// The game's stored games: id, games. Storing replaces the game stored under the id.
	STATEMENT_STORE_GAME,
	STATEMENT_STORED_GAME_BY_ID,

	STATEMENT_COUNT
};

struct SMetaserverStatement
{
	EMetaserverStatement statement;
	// Named in errors and logs, which never show the values.
	const char* name;
	// One letter a parameter, in order: 'i' integer, 'r' real number, 't' text.
	const char* parameters;
	// "?" for each parameter; "{game}" stands for the configured game's name in table names.
	const char* text;
};

// The catalogue entry of a statement inside the list.
const SMetaserverStatement& GetMetaserverStatement(EMetaserverStatement statement);
