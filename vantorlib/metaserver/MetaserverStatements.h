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
	// At start nobody is logged in.
	STATEMENT_RESET_USER_IDLETIMES,

	// The game's users: 0 id, 1 loggedin, 2 started_games, 3 joined_games, 5 username, 6 password,
	// 7 type, 8 status, 9 idletime, 10 salt.
	STATEMENT_GAME_USER_BY_NAME,
	STATEMENT_GAME_USER_ID_BY_NAME,
	STATEMENT_GAME_USER_TYPE_BY_ID,
	// Every user as STATEMENT_GAME_USER_BY_NAME reads him, without password and salt.
	STATEMENT_ALL_GAME_USERS,
	// Answers the new id.
	STATEMENT_INSERT_GAME_USER,
	// The default game's row of a user of "users", under his id there.
	STATEMENT_INSERT_GAME_USER_WITH_ID,
	// A new password hash clears the salt of the old digest rule.
	STATEMENT_SET_GAME_USER_PASSWORD,
	STATEMENT_SET_GAME_USER_IDLETIME,
	STATEMENT_SET_GAME_USER_STATUS,
	STATEMENT_RESET_GAME_USER_IDLETIMES,
	STATEMENT_COUNT_GAME_USER_LOGIN,
	// loggedin, started_games, joined_games.
	STATEMENT_GAME_USER_COUNTERS,
	// One game more started as its host, or joined.
	STATEMENT_COUNT_GAME_USER_STARTED,
	STATEMENT_COUNT_GAME_USER_JOINED,

	// The game's created games: 0 id, 1 name, 2 creator, 3 status, 4 ladder, 5 password, 6 datetime, 7 type.
	// The insert gives the status "created" and answers the new id.
	STATEMENT_INSERT_CREATED_GAME,
	STATEMENT_CREATED_GAMES_BY_STATUS,
	STATEMENT_CREATED_GAME_BY_ID,
	// Every created game of a creator, oldest first.
	STATEMENT_CREATED_GAMES_OF,
	STATEMENT_SET_CREATED_GAME_STATUS,
	STATEMENT_SET_CREATED_GAME_CREATOR,
	// The created games of a creator in one status get another.
	STATEMENT_SET_CREATOR_GAMES_STATUS,
	// The creator's games not started yet.
	STATEMENT_DELETE_CREATED_GAMES_OF,
	// How many games the creator has open: announced and not launched, or launched while he is logged in.
	STATEMENT_COUNT_OPEN_GAMES_OF,
	// The games, whatever their status, finished ones included, that count for an account: those it announced or
	// last launched itself and still created (account). At most that many of them, finished ones first, then
	// oldest first, that are neither open nor running, each as id, name (account, most).
	STATEMENT_COUNT_KEPT_GAMES_OF,
	STATEMENT_OLDEST_LEFT_GAMES_OF,
	// The games handed to an account that count for another, the one that announced or last launched each
	// (account); the account a game counts for, as its one field (id).
	STATEMENT_COUNT_TAKEN_GAMES_OF,
	STATEMENT_KEPT_CHARGE_OF_GAME,
	// The account a created game counts for (id, account), its removal (id), and the removal of those of the
	// creator's games not started yet (creator).
	STATEMENT_CHARGE_KEPT_GAME,
	STATEMENT_DELETE_KEPT_GAME_CHARGE,
	STATEMENT_DELETE_KEPT_CHARGES_OF_CREATED_GAMES_OF,
	STATEMENT_DELETE_CREATED_GAME,
	// The players of the game's created games: "user", game.
	STATEMENT_INSERT_GAME_PLAYER,
	STATEMENT_DELETE_GAME_PLAYERS,
	// The row of a player in a game: game and "user".
	STATEMENT_GAME_PLAYER,
	// The id and name of every player of a game, by id; of the default game's "users" or of the
	// game's users.
	STATEMENT_GAME_PLAYERS,
	STATEMENT_GAME_USER_PLAYERS,
	// The creator and id of every created game the user plays in.
	STATEMENT_GAMES_OF_PLAYER,

	// The game's stored games: id, games. Storing replaces the game stored under the id.
	STATEMENT_STORE_GAME,
	STATEMENT_STORED_GAME_BY_ID,
	// The length of a stored game's text, read before the text (its kept size, without reading it, when
	// there is one): id, length.
	STATEMENT_STORED_GAME_LENGTH,
	STATEMENT_DELETE_STORED_GAME,
	// Replaces the text of a game stored already: text, id.
	STATEMENT_REPLACE_STORED_GAME,
	// The bytes each stored game takes, kept beside it so that a user's total is quick to sum: the size of
	// the game stored under an id (bytes, id), its removal, and the total of the stored games charged to
	// an account but the one of the id (account, id).
	STATEMENT_STORE_GAME_SIZE,
	STATEMENT_DELETE_STORED_GAME_SIZE,
	STATEMENT_STORED_BYTES_OF,
	// The account a stored game is charged to, the one that stored it last (id, account), and its removal.
	STATEMENT_CHARGE_STORED_GAME,
	STATEMENT_DELETE_STORED_GAME_CHARGE,

	// The game's ladder: "user", started, finnished, won, lost, draw, score.
	STATEMENT_INSERT_LADDER,
	STATEMENT_LADDER_ROW,
	// One started game more.
	STATEMENT_COUNT_LADDER_STARTED,
	// finnished, won, draw and lost of a user.
	STATEMENT_SET_LADDER_RESULTS,
	STATEMENT_SET_LADDER_SCORE,
	// The best ladder rows, at most the given number, best score first, each user with his ladder
	// row: 0 id, 1 username, 3 idletime, 4 type, 5 status, 6 user, 7 started, 8 finnished, 9 won,
	// 10 lost, 11 draw, 12 score; of the default game's "users" or of the game's users.
	STATEMENT_LADDER,
	STATEMENT_GAME_LADDER,
	// One user's ladder standing by name: the columns of STATEMENT_LADDER, then 13 the number of
	// ladder rows with a higher score.
	STATEMENT_USER_LADDER_BY_NAME,
	STATEMENT_GAME_USER_LADDER_BY_NAME,

	// A transaction: the statements between its beginning and its end take effect together, or none
	// of them when it is rolled back.
	STATEMENT_BEGIN,
	STATEMENT_COMMIT,
	STATEMENT_ROLLBACK,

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

// Where a user's row keeps each field: the default game's "users" and the game's users hold the
// same things in other columns (the id is column 0 of both).
struct SUserColumns
{
	int name;
	int password;
	int idletime;
	int type;
	int status;
};
const SUserColumns& GetUserColumns(bool defaultGame);

// The catalogue entry of a statement inside the list.
const SMetaserverStatement& GetMetaserverStatement(EMetaserverStatement statement);
