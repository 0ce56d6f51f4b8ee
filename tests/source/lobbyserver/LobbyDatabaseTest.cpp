/*
 * Checks that the lobby's database behaves the same on SQLite and on PostgreSQL. A fixed catalogue
 * of statements runs on a fresh database of each back end, and the rows are compared with those
 * expected and with each other. The other tests open databases through pairs of a name and an
 * opening function, so that one loop covers both back ends: either empty ones, or ones that last
 * from one opening to the next. FailureText turns a failure into its text, which lets a test check
 * that a call fails, what the text names and what it must leave out.
 */
#include "PostgresTestServer.h"
#include "TempDir.h"

#include "core/DatabaseException.h"
#include "lobbyserver/PostgresDatabase.h"
#include "lobbyserver/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
	using CRows = std::vector<std::vector<std::string>>;

	// One step of the catalogue. It has a meaning only after the steps before it, since these make
	// the rows it reads or changes.
	struct SCatalogueCase
	{
		EMetaserverStatement statement;
		// Taken by position, and their kinds count as well as their number: a statement that wants
		// a text refuses a number.
		std::vector<CQueryParameter> parameters;
		// Values are compared as text whatever their column holds: a score of 1000.0 reads "1000"
		// and one of 1200.5 reads "1200.5". No rows stand both for a query that finds nothing and
		// for a statement that returns nothing.
		CRows rows;
	};

	// Names that would change the statement if they were spliced into its text.
	const char* const QUOTE_NAME = "a\"b";
	// Spliced between double quotes, this would end the name after x and add a condition true for
	// every row. The changes made under this name are followed by a list of all users, where only
	// its own row may differ.
	const char* const OR_NAME = "x\" OR \"1\"=\"1";
	// The same with single quotes: it would end the text and add a statement of its own. The steps
	// after its insert still find the users table and the name unchanged.
	const char* const DROP_NAME = "'; DROP TABLE users;--";

	// One run through the catalogue on an empty database, in order; each step's rows as expected.
	std::vector<SCatalogueCase> CatalogueCases()
	{
		// Ids count up from 1 in each table and later steps use them, so a step put in between can
		// change what the rest expects. Game 2 shows how steps build on each other: its text of 8
		// characters gives length 8; after the sizes 20 and 30 are stored the length is 30, the
		// last one; charged to anna it gives her 30 bytes, but 0 when game 2 is passed as second
		// value, and 0 again once the game, its size and its charge are deleted.
		return {
			{STATEMENT_INSERT_USER, {"anna", "pw-a", "normal"}, {{"1"}}},
			{STATEMENT_INSERT_USER, {"Bert", "pw-b", "administrator"}, {{"2"}}},
			{STATEMENT_INSERT_USER, {QUOTE_NAME, "pw-q", "normal"}, {{"3"}}},
			{STATEMENT_INSERT_USER, {OR_NAME, "pw-o", "normal"}, {{"4"}}},
			{STATEMENT_INSERT_USER, {DROP_NAME, "pw-d", "kestrun"}, {{"5"}}},
			{STATEMENT_INSERT_USER, {"J\xF6rg \xA7Y", "pw-j", "normal"}, {{"6"}}},
			{STATEMENT_USER_BY_NAME, {"anna"}, {{"1", "anna", "pw-a", "0", "normal", "normal"}}},
			{STATEMENT_USER_BY_NAME, {"Anna"}, {}},
			{STATEMENT_USER_BY_NAME, {QUOTE_NAME}, {{"3", QUOTE_NAME, "pw-q", "0", "normal", "normal"}}},
			{STATEMENT_USER_BY_NAME, {OR_NAME}, {{"4", OR_NAME, "pw-o", "0", "normal", "normal"}}},
			{STATEMENT_USER_BY_NAME, {DROP_NAME}, {{"5", DROP_NAME, "pw-d", "0", "kestrun", "normal"}}},
			{STATEMENT_USER_BY_NAME, {"x' OR '1'='1"}, {}},
			{STATEMENT_USER_BY_NAME, {"J\xF6rg \xA7Y"}, {{"6", "J\xF6rg \xA7Y", "pw-j", "0", "normal", "normal"}}},
			{STATEMENT_USER_ID_BY_NAME, {"Bert"}, {{"2"}}},
			{STATEMENT_USER_TYPE_BY_ID, {2}, {{"administrator"}}},
			{STATEMENT_USER_TYPE_BY_ID, {99}, {}},
			{STATEMENT_SET_USER_IDLETIME, {1, OR_NAME}, {}},
			{STATEMENT_SET_USER_STATUS, {"ban", DROP_NAME}, {}},
			{STATEMENT_SET_USER_STATUS, {"ban", QUOTE_NAME}, {}},
			{STATEMENT_SET_USER_PASSWORD, {"pw-new", 1}, {}},
			// Each injection changed its own row and no other.
			{STATEMENT_ALL_USERS, {},
				{{"1", "anna", "", "0", "normal", "normal"}, {"2", "Bert", "", "0", "administrator", "normal"},
					{"3", QUOTE_NAME, "", "0", "normal", "ban"}, {"4", OR_NAME, "", "1", "normal", "normal"},
					{"5", DROP_NAME, "", "0", "kestrun", "ban"}, {"6", "J\xF6rg \xA7Y", "", "0", "normal", "normal"}}},
			{STATEMENT_USER_BY_NAME, {"anna"}, {{"1", "anna", "pw-new", "0", "normal", "normal"}}},

			{STATEMENT_INSERT_GAME_USER, {"anna", "pw-a", "normal"}, {{"1"}}},
			{STATEMENT_INSERT_GAME_USER, {OR_NAME, "pw-o", "administrator"}, {{"2"}}},
			{STATEMENT_COUNT_GAME_USER_LOGIN, {1}, {}},
			{STATEMENT_COUNT_GAME_USER_LOGIN, {1}, {}},
			{STATEMENT_GAME_USER_COUNTERS, {1}, {{"2", "0", "0"}}},
			{STATEMENT_SET_GAME_USER_IDLETIME, {1, "anna"}, {}},
			{STATEMENT_SET_GAME_USER_STATUS, {"ban", OR_NAME}, {}},
			{STATEMENT_SET_GAME_USER_PASSWORD, {"pw-new", 1}, {}},
			{STATEMENT_GAME_USER_BY_NAME, {"anna"}, {{"1", "2", "0", "0", "", "anna", "pw-new", "normal", "normal", "1", ""}}},
			{STATEMENT_GAME_USER_ID_BY_NAME, {OR_NAME}, {{"2"}}},
			{STATEMENT_GAME_USER_TYPE_BY_ID, {2}, {{"administrator"}}},
			{STATEMENT_ALL_GAME_USERS, {},
				{{"1", "2", "0", "0", "", "anna", "", "normal", "normal", "1", ""},
					{"2", "0", "0", "0", "", OR_NAME, "", "administrator", "ban", "0", ""}}},

			{STATEMENT_INSERT_CREATED_GAME, {"Conquest", "anna", 1, "", "2013-02-05 09:07", "VELMAR_TOURNY"}, {{"1"}}},
			{STATEMENT_INSERT_CREATED_GAME, {"Second", "anna", 0, DROP_NAME, "2013-02-06 10:00", "VELMAR_NORMAL"}, {{"2"}}},
			{STATEMENT_INSERT_CREATED_GAME, {"Third", OR_NAME, 0, "", "2013-02-07 11:00", "VELMAR_NORMAL"}, {{"3"}}},
			{STATEMENT_SET_CREATED_GAME_STATUS, {"SAVED", 2}, {}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {"anna", "created"},
				{{"1", "Conquest", "anna", "created", "1", "", "2013-02-05 09:07", "VELMAR_TOURNY"}}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {"anna", "SAVED"},
				{{"2", "Second", "anna", "SAVED", "0", DROP_NAME, "2013-02-06 10:00", "VELMAR_NORMAL"}}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {OR_NAME, "created"},
				{{"3", "Third", OR_NAME, "created", "0", "", "2013-02-07 11:00", "VELMAR_NORMAL"}}},

			// A game stored twice under one id keeps one row, the last.
			{STATEMENT_STORE_GAME, {2, "QUFBQQ=="}, {}},
			{STATEMENT_STORE_GAME, {2, "QkJCQg=="}, {}},
			{STATEMENT_STORED_GAME_BY_ID, {2}, {{"2", "QkJCQg=="}}},
			{STATEMENT_STORED_GAME_BY_ID, {3}, {}},
			{STATEMENT_STORED_GAME_LENGTH, {2}, {{"2", "8"}}},
			{STATEMENT_STORED_GAME_LENGTH, {3}, {}},
			// A replacement stores nothing where nothing is stored.
			{STATEMENT_REPLACE_STORED_GAME, {"QUFBQQ==", 3}, {}},
			{STATEMENT_STORED_GAME_BY_ID, {3}, {}},
			{STATEMENT_REPLACE_STORED_GAME, {"QUFBQUFB", 2}, {}},
			{STATEMENT_STORED_GAME_BY_ID, {2}, {{"2", "QUFBQUFB"}}},
			// The size kept beside a stored game is read in place of its text's; a game not stored keeps none.
			{STATEMENT_STORE_GAME_SIZE, {20, 2}, {}},
			{STATEMENT_STORE_GAME_SIZE, {30, 2}, {}},
			{STATEMENT_STORE_GAME_SIZE, {99, 3}, {}},
			{STATEMENT_STORED_GAME_LENGTH, {2}, {{"2", "30"}}},
			// A stored game counts for the account it is charged to, the last that stored it.
			{STATEMENT_STORED_BYTES_OF, {"anna", 0}, {{"0"}}},
			{STATEMENT_CHARGE_STORED_GAME, {2, OR_NAME}, {}},
			{STATEMENT_STORED_BYTES_OF, {OR_NAME, 0}, {{"30"}}},
			{STATEMENT_CHARGE_STORED_GAME, {2, "anna"}, {}},
			{STATEMENT_STORED_BYTES_OF, {"anna", 0}, {{"30"}}},
			{STATEMENT_STORED_BYTES_OF, {"anna", 2}, {{"0"}}},
			{STATEMENT_STORED_BYTES_OF, {OR_NAME, 0}, {{"0"}}},
			{STATEMENT_COUNT_OPEN_GAMES_OF, {"anna"}, {{"1"}}},
			{STATEMENT_COUNT_OPEN_GAMES_OF, {"nobody"}, {{"0"}}},
			// A game counts among those an account keeps once it is charged to the account while the account created
			// it, and among the games handed to its creator while it is charged to another; of those an account keeps,
			// the oldest that make room are neither open nor running, finished ones first.
			{STATEMENT_COUNT_KEPT_GAMES_OF, {"anna"}, {{"0"}}},
			{STATEMENT_CHARGE_KEPT_GAME, {1, "anna"}, {}},
			{STATEMENT_CHARGE_KEPT_GAME, {2, OR_NAME}, {}},
			{STATEMENT_CHARGE_KEPT_GAME, {3, OR_NAME}, {}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {OR_NAME}, {{"1"}}},
			{STATEMENT_COUNT_TAKEN_GAMES_OF, {"anna"}, {{"1"}}},
			{STATEMENT_COUNT_TAKEN_GAMES_OF, {OR_NAME}, {{"0"}}},
			{STATEMENT_KEPT_CHARGE_OF_GAME, {2}, {{OR_NAME}}},
			{STATEMENT_KEPT_CHARGE_OF_GAME, {4}, {}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {OR_NAME, 5}, {}},
			{STATEMENT_CHARGE_KEPT_GAME, {2, "anna"}, {}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {"anna"}, {{"2"}}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {OR_NAME}, {{"1"}}},
			{STATEMENT_COUNT_TAKEN_GAMES_OF, {"anna"}, {{"0"}}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {"anna", 5}, {{"2", "Second"}}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {"anna", 0}, {}},
			{STATEMENT_SET_CREATED_GAME_STATUS, {"FINNISHED", 1}, {}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {"anna"}, {{"2"}}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {"anna", 5}, {{"1", "Conquest"}, {"2", "Second"}}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {"anna", 1}, {{"1", "Conquest"}}},
			{STATEMENT_SET_CREATED_GAME_STATUS, {"created", 1}, {}},

			{STATEMENT_RESET_USER_IDLETIMES, {}, {}},
			{STATEMENT_USER_BY_NAME, {OR_NAME}, {{"4", OR_NAME, "pw-o", "0", "normal", "normal"}}},
			{STATEMENT_RESET_GAME_USER_IDLETIMES, {}, {}},
			{STATEMENT_GAME_USER_BY_NAME, {"anna"}, {{"1", "2", "0", "0", "", "anna", "pw-new", "normal", "normal", "0", ""}}},
			{STATEMENT_INSERT_GAME_USER_WITH_ID, {7, "gus", "", "kestrun"}, {}},
			{STATEMENT_GAME_USER_ID_BY_NAME, {"gus"}, {{"7"}}},

			{STATEMENT_SET_CREATOR_GAMES_STATUS, {"RUNNING", "anna", "created"}, {}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {"anna", "RUNNING"},
				{{"1", "Conquest", "anna", "RUNNING", "1", "", "2013-02-05 09:07", "VELMAR_TOURNY"}}},
			{STATEMENT_OLDEST_LEFT_GAMES_OF, {"anna", 5}, {{"2", "Second"}}},
			{STATEMENT_DELETE_KEPT_CHARGES_OF_CREATED_GAMES_OF, {OR_NAME}, {}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {OR_NAME}, {{"0"}}},
			{STATEMENT_DELETE_CREATED_GAMES_OF, {OR_NAME}, {}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {OR_NAME, "created"}, {}},
			{STATEMENT_DELETE_KEPT_GAME_CHARGE, {2}, {}},
			{STATEMENT_COUNT_KEPT_GAMES_OF, {"anna"}, {{"1"}}},
			{STATEMENT_DELETE_CREATED_GAME, {2}, {}},
			{STATEMENT_CREATED_GAMES_BY_STATUS, {"anna", "SAVED"}, {}},
			{STATEMENT_INSERT_GAME_PLAYER, {1, 1}, {}},
			{STATEMENT_INSERT_GAME_PLAYER, {2, 1}, {}},
			{STATEMENT_GAMES_OF_PLAYER, {2}, {{"anna", "1"}}},
			{STATEMENT_GAMES_OF_PLAYER, {3}, {}},
			{STATEMENT_DELETE_STORED_GAME, {2}, {}},
			{STATEMENT_DELETE_STORED_GAME_SIZE, {2}, {}},
			{STATEMENT_DELETE_STORED_GAME_CHARGE, {2}, {}},
			{STATEMENT_STORED_BYTES_OF, {"anna", 0}, {{"0"}}},
			{STATEMENT_STORED_GAME_BY_ID, {2}, {}},
			{STATEMENT_STORED_GAME_LENGTH, {2}, {}},

			// Ladder rows of the default game's users 1, 2 and 4, the game's users 1 and 2.
			{STATEMENT_INSERT_LADDER, {1, 1, 0, 0, 0, 0, 1000.0}, {}},
			{STATEMENT_INSERT_LADDER, {2, 3, 2, 1, 1, 0, 1200.5}, {}},
			{STATEMENT_INSERT_LADDER, {4, 1, 0, 0, 0, 0, 1000.0}, {}},
			{STATEMENT_LADDER, {2},
				{{"2", "Bert", "", "0", "administrator", "normal", "2", "3", "2", "1", "1", "0", "1200.5"},
					{"1", "anna", "", "0", "normal", "normal", "1", "1", "0", "0", "0", "0", "1000"}}},
			{STATEMENT_GAME_LADDER, {10},
				{{"2", OR_NAME, "", "0", "administrator", "ban", "2", "3", "2", "1", "1", "0", "1200.5"},
					{"1", "anna", "", "0", "normal", "normal", "1", "1", "0", "0", "0", "0", "1000"}}},
			{STATEMENT_USER_LADDER_BY_NAME, {"anna"}, {{"1", "anna", "", "0", "normal", "normal", "1", "1", "0", "0", "0", "0", "1000", "1"}}},
			{STATEMENT_USER_LADDER_BY_NAME, {"J\xF6rg \xA7Y"}, {}},
			{STATEMENT_GAME_USER_LADDER_BY_NAME, {OR_NAME},
				{{"2", OR_NAME, "", "0", "administrator", "ban", "2", "3", "2", "1", "1", "0", "1200.5", "0"}}},

			// Games by id and by creator, handed to another creator.
			{STATEMENT_CREATED_GAME_BY_ID, {1}, {{"1", "Conquest", "anna", "RUNNING", "1", "", "2013-02-05 09:07", "VELMAR_TOURNY"}}},
			{STATEMENT_CREATED_GAME_BY_ID, {2}, {}},
			{STATEMENT_INSERT_CREATED_GAME, {"Fourth", "anna", 0, "*", "2013-02-08 12:00", "VELMAR_NORMAL"}, {{"4"}}},
			{STATEMENT_INSERT_CREATED_GAME, {"Fifth", "anna", 0, "", "2013-02-09 13:00", "VELMAR_NORMAL"}, {{"5"}}},
			{STATEMENT_SET_CREATED_GAME_CREATOR, {DROP_NAME, 4}, {}},
			{STATEMENT_CREATED_GAMES_OF, {"anna"},
				{{"1", "Conquest", "anna", "RUNNING", "1", "", "2013-02-05 09:07", "VELMAR_TOURNY"},
					{"5", "Fifth", "anna", "created", "0", "", "2013-02-09 13:00", "VELMAR_NORMAL"}}},
			{STATEMENT_CREATED_GAMES_OF, {DROP_NAME}, {{"4", "Fourth", DROP_NAME, "created", "0", "*", "2013-02-08 12:00", "VELMAR_NORMAL"}}},
			{STATEMENT_CREATED_GAMES_OF, {OR_NAME}, {}},

			// The players of game 1 are users 1 and 2 of either user table.
			{STATEMENT_GAME_PLAYER, {1, 2}, {{"1", "2"}}},
			{STATEMENT_GAME_PLAYER, {1, 3}, {}},
			{STATEMENT_GAME_PLAYERS, {1}, {{"1", "anna"}, {"2", "Bert"}}},
			{STATEMENT_GAME_USER_PLAYERS, {1}, {{"1", "anna"}, {"2", OR_NAME}}},
			{STATEMENT_INSERT_GAME_PLAYER, {2, 5}, {}},
			{STATEMENT_DELETE_GAME_PLAYERS, {1}, {}},
			{STATEMENT_GAME_PLAYERS, {1}, {}},
			{STATEMENT_GAME_PLAYERS, {5}, {{"2", "Bert"}}},

			{STATEMENT_COUNT_GAME_USER_STARTED, {1}, {}},
			{STATEMENT_COUNT_GAME_USER_JOINED, {1}, {}},
			{STATEMENT_COUNT_GAME_USER_JOINED, {1}, {}},
			{STATEMENT_GAME_USER_COUNTERS, {1}, {{"2", "1", "2"}}},

			{STATEMENT_LADDER_ROW, {1}, {{"1", "1", "0", "0", "0", "0", "1000"}}},
			{STATEMENT_LADDER_ROW, {3}, {}},
			{STATEMENT_COUNT_LADDER_STARTED, {1}, {}},
			{STATEMENT_SET_LADDER_RESULTS, {5, 2, 1, 2, 1}, {}},
			{STATEMENT_SET_LADDER_SCORE, {1016.0, 1}, {}},
			{STATEMENT_LADDER_ROW, {1}, {{"1", "2", "5", "2", "2", "1", "1016"}}},
			{STATEMENT_LADDER_ROW, {2}, {{"2", "3", "2", "1", "1", "0", "1200.5"}}},

			// What a rolled back transaction did is gone; a committed one stays.
			{STATEMENT_BEGIN, {}, {}},
			{STATEMENT_SET_LADDER_SCORE, {0.0, 1}, {}},
			{STATEMENT_ROLLBACK, {}, {}},
			{STATEMENT_LADDER_ROW, {1}, {{"1", "2", "5", "2", "2", "1", "1016"}}},
			{STATEMENT_BEGIN, {}, {}},
			{STATEMENT_SET_LADDER_SCORE, {984.0, 1}, {}},
			{STATEMENT_COMMIT, {}, {}},
			{STATEMENT_LADDER_ROW, {1}, {{"1", "2", "5", "2", "2", "1", "984"}}},
		};
	}

	// Each call makes a database of its own that is gone with its connection, so nothing carries
	// over between tests or between two games.
	std::unique_ptr<CMetaserverDatabase> OpenSqlite(const std::string& game)
	{
		return std::make_unique<CSqliteDatabase>(CSqliteDatabase::IN_MEMORY, game);
	}

	// Asks for an emptied database at every opening, as the catalogue counts its ids from 1. For a
	// database that has to keep its rows, use LastingBackEnds.
	std::unique_ptr<CMetaserverDatabase> OpenPostgres(const std::string& game)
	{
		return std::make_unique<CPostgresDatabase>(CPostgresTestServer::Get().FreshDatabase(), game);
	}

	// Pairs a way of opening a database with the name that failure messages show, since a loop
	// over both would not tell otherwise which one failed.
	struct SBackEnd
	{
		const char* name;
		// Takes the name of the game and hands the open database to the caller. A std::function
		// holds the plain functions above as well as the lambdas that carry a path or a connection
		// with them.
		std::function<std::unique_ptr<CMetaserverDatabase>(const std::string&)> open;
	};

	// The catalogue test goes through these by index and keeps its results in an array of two, so
	// a further back end needs changes there too.
	const SBackEnd LOBBY_BACK_ENDS[] = {{"SQLite", OpenSqlite}, {"PostgreSQL", OpenPostgres}};

	// Back ends whose database lasts from one opening to the next: an SQLite file in the folder, and one
	// PostgreSQL database emptied now.
	std::vector<SBackEnd> LastingBackEnds(const CTempDir& folder)
	{
		// Emptied once, here, and the connection copied into the lambda. Asking for a fresh
		// database inside the lambda would empty it at each opening, and nothing would last.
		const SPostgresConnection postgres = CPostgresTestServer::Get().FreshDatabase();
		return {
			{"SQLite", [path = folder.Str() + "/lobby.db"](const std::string& game) { return std::make_unique<CSqliteDatabase>(path, game); }},
			{"PostgreSQL", [postgres](const std::string& game) { return std::make_unique<CPostgresDatabase>(postgres, game); }},
		};
	}

	// The text of the failure the call raises; empty when it raises none.
	std::string FailureText(const std::function<void()>& call)
	{
		// Catches the database's own exception and no other: one of another kind goes through and
		// fails the test that called.
		try
		{
			call();
		}
		catch (const CDatabaseException& failure)
		{
			return failure.GetText();
		}
		// Tests compare with an empty text to tell success from failure, so this works as long as
		// each failure has some text.
		return std::string();
	}
}

TEST(LobbyDatabase, CatalogueGivesTheSameRowsOnSqliteAndPostgres)
{
	const std::vector<SCatalogueCase> cases = CatalogueCases();
	// Two games, because the name of the game becomes part of the table names. The second has an
	// underscore and a digit, which are allowed.
	for (const char* game : {"velmar", "north_2"})
	{
		std::vector<CRows> results[2];
		for (int backEnd = 0; backEnd < 2; ++backEnd)
		{
			// Opened anew for each game and back end, since the catalogue starts from an empty
			// database; it is closed before the next one is opened.
			const std::unique_ptr<CMetaserverDatabase> database = LOBBY_BACK_ENDS[backEnd].open(game);
			// Counts the steps by index so that a failure can give its place in the catalogue,
			// where the same statement comes up several times.
			for (std::size_t step = 0; step < cases.size(); ++step)
			{
				const SCatalogueCase& c = cases[step];
				const CRows rows = database->Query(c.statement, c.parameters).GetRows();
				// A wrong row does not stop the run: both result lists get an entry for every step
				// and can be compared afterwards. One early failure can therefore bring later ones
				// with it, so the first step reported is the one to look at.
				EXPECT_EQ(rows, c.rows) << LOBBY_BACK_ENDS[backEnd].name << ", game " << game << ", step " << step << ": "
										<< GetMetaserverStatement(c.statement).name;
				results[backEnd].push_back(rows);
			}
		}
		// With the checks above, this tells two cases apart: one back end that differs from the
		// other, and both giving the same rows that the catalogue does not expect.
		EXPECT_EQ(results[0], results[1]) << game;
	}
}

// Stored games are read over a connection of their own: it sees what the server's connection wrote and writes
// nothing itself. A database in memory is its one connection's alone.
TEST(LobbyDatabase, AnotherConnectionReadsTheSameDatabaseAndWritesNothing)
{
	// The folder holds the SQLite file and is declared before the databases opened in it, so it is
	// destroyed after them.
	CTempDir folder;
	const std::vector<SBackEnd> files = LastingBackEnds(folder);
	for (const SBackEnd& backEnd : files)
	{
		const std::unique_ptr<CMetaserverDatabase> database = backEnd.open("velmar");
		// Opened before anything is stored, so the read below has to find a row written after this
		// connection was made.
		const std::unique_ptr<CMetaserverDatabase> reader = database->OpenAnother();
		ASSERT_NE(reader, nullptr) << backEnd.name;
		database->Query(STATEMENT_STORE_GAME, {5, "QUFBQQ=="});
		EXPECT_EQ(reader->Query(STATEMENT_STORED_GAME_BY_ID, {5}).GetRows(), (CRows{{"5", "QUFBQQ=="}})) << backEnd.name;
		// The attempt to write has to fail openly; being ignored without a failure would not do.
		EXPECT_NE(FailureText([&] { reader->Query(STATEMENT_STORE_GAME, {6, "QkJCQg=="}); }), "") << backEnd.name;
		// Asked over the connection that may write, so the answer does not rest on what the reader
		// believes.
		EXPECT_TRUE(database->Query(STATEMENT_STORED_GAME_BY_ID, {6}).GetRows().empty()) << backEnd.name;
	}
	// There is no database in memory for a second connection to share, so the caller gets a null
	// pointer, not a failure, and has to check for it.
	EXPECT_EQ(OpenSqlite("velmar")->OpenAnother(), nullptr);
}

// A database made before the sizes of stored games, and the accounts they are charged to, were kept gets
// them when it is opened: a stored game is charged to its creator.
TEST(LobbyDatabase, StoredGamesWithoutTheirSizeGetItWhenTheDatabaseOpens)
{
	CTempDir folder;
	const std::vector<SBackEnd> files = LastingBackEnds(folder);
	for (const SBackEnd& backEnd : files)
	{
		{
			// The inner block closes this connection before the database is opened again below.
			// The sizes and charges are filled in at opening, so a second opening is what the test
			// needs.
			const std::unique_ptr<CMetaserverDatabase> older = backEnd.open("velmar");
			older->Query(STATEMENT_INSERT_CREATED_GAME, {"Conquest", "anna", 0, "", "2013-02-05 09:07", "VELMAR_NORMAL"});
			// Stores the text alone, without the statements that keep its size and its charge,
			// which leaves the game as a database from before them has it. The game just created
			// has id 1, and that ties the text to anna.
			older->Query(STATEMENT_STORE_GAME, {1, "QUFBQUFBQQ=="});
			EXPECT_EQ(older->Query(STATEMENT_STORED_BYTES_OF, {"anna", 0}).GetRows(), (CRows{{"0"}})) << backEnd.name;
		}
		// The text "QUFBQUFBQQ==" has 12 characters, and these are now charged to anna, who
		// created game 1.
		EXPECT_EQ(backEnd.open("velmar")->Query(STATEMENT_STORED_BYTES_OF, {"anna", 0}).GetRows(), (CRows{{"12"}})) << backEnd.name;
	}
}

TEST(LobbyDatabase, TransactionTakesEffectWholeOrNotAtAll)
{
	for (const SBackEnd& backEnd : LOBBY_BACK_ENDS)
	{
		const std::unique_ptr<CMetaserverDatabase> database = backEnd.open("velmar");
		// Commits one user. The later transactions must leave her alone, and her name makes the
		// second insert below a duplicate.
		database->RunTransaction([&] { database->Query(STATEMENT_INSERT_USER, {"anna", "x", "normal"}); });
		// A failing statement in the middle takes back the one before it.
		const std::string failure = FailureText([&] {
			// Bert's insert succeeds and anna's breaks the rule that names are unique. The failure
			// leaves RunTransaction after the rollback, which is how FailureText gets to see it.
			database->RunTransaction([&] {
				database->Query(STATEMENT_INSERT_USER, {"bert", "x", "normal"});
				database->Query(STATEMENT_INSERT_USER, {"anna", "x", "normal"});
			});
		});
		EXPECT_NE(failure.find("Statement insert_user failed"), std::string::npos) << backEnd.name << ": " << failure;
		// Here the statement succeeds and the work itself throws. The transaction is taken back
		// all the same, and the exception reaches the caller.
		EXPECT_THROW(database->RunTransaction([&] {
			database->Query(STATEMENT_INSERT_USER, {"cora", "x", "normal"});
			throw CDatabaseException("test", __LINE__, "the work gives up");
		}),
			CDatabaseException);
		const CRows users = database->Query(STATEMENT_ALL_USERS).GetRows();
		// Neither bert nor cora may be left. The assertion also guards the access to the first row
		// below.
		ASSERT_EQ(users.size(), 1u) << backEnd.name;
		EXPECT_EQ(users[0][1], "anna") << backEnd.name;
		// A transaction left open by one of the failures would show here, when the next one
		// begins: anna and dave make two rows.
		database->RunTransaction([&] { database->Query(STATEMENT_INSERT_USER, {"dave", "x", "normal"}); });
		EXPECT_EQ(database->Query(STATEMENT_ALL_USERS).GetRows().size(), 2u) << backEnd.name << ": the database takes work after a rollback";
	}
}

TEST(LobbyDatabase, GameNameThatCannotNameTablesIsRefused)
{
	// A connection that works, so that a failure below comes from the name of the game and not
	// from a server that cannot be reached.
	const SPostgresConnection postgres = CPostgresTestServer::Get().FreshDatabase();
	// SQL cannot bind a table name as a parameter, so the name of the game has to go into the text
	// of the statements and is checked first. Capitals, a hyphen, blanks and semicolons are
	// refused, where "velmar" and "north_2" pass in the catalogue test.
	for (const char* game : {"velmar; DROP TABLE users", "Velmar", "", "north-2"})
	{
		// The check belongs to the constructor: no statement is run here, so the failure has to
		// come from making the object.
		EXPECT_NE(FailureText([&] { CSqliteDatabase(CSqliteDatabase::IN_MEMORY, game); }), "") << game;
		EXPECT_NE(FailureText([&] { CPostgresDatabase(postgres, game); }), "") << game;
	}
	// The loop above accepts any failure; this one also checks that the text gives the name as the
	// reason.
	EXPECT_NE(FailureText([&] { CSqliteDatabase(CSqliteDatabase::IN_MEMORY, "a;b"); }).find("cannot name tables"), std::string::npos);
}

TEST(LobbyDatabase, FailureNamesTheStatementButNoValue)
{
	for (const SBackEnd& backEnd : LOBBY_BACK_ENDS)
	{
		const std::unique_ptr<CMetaserverDatabase> database = backEnd.open("velmar");
		// Both passwords used here contain "secret", so the one search below finds either of them
		// in a failure text.
		database->Query(STATEMENT_INSERT_USER, {"anna", "secret-hash", "normal"});
		const std::string duplicate = FailureText([&] { database->Query(STATEMENT_INSERT_USER, {"anna", "other-secret", "normal"}); });
		EXPECT_NE(duplicate.find("Statement insert_user failed"), std::string::npos) << backEnd.name << ": " << duplicate;
		EXPECT_EQ(duplicate.find("secret"), std::string::npos) << backEnd.name << ": " << duplicate;
		// PostgreSQL's own message for a duplicate key quotes the value, so it cannot be passed on
		// as it is.
		EXPECT_EQ(duplicate.find("anna"), std::string::npos) << backEnd.name << ": " << duplicate;

		// Values that do not fit the statement's parameters never reach the database.
		const std::string misfit = FailureText([&] { database->Query(STATEMENT_USER_BY_NAME, {7}); });
		// The statement wants a name as text and gets a number. The same refusal covers too few
		// and too many values, tried in the next lines.
		EXPECT_NE(misfit.find("Statement user_by_name failed: the values do not fit"), std::string::npos) << misfit;
		EXPECT_NE(FailureText([&] { database->Query(STATEMENT_USER_BY_NAME); }), "");
		EXPECT_NE(FailureText([&] { database->Query(STATEMENT_USER_BY_NAME, {"anna", "anna"}); }), "");
		EXPECT_NE(FailureText([&] { database->Query(STATEMENT_COUNT); }), "");
		// Still the one user from the start: no refused call left a row behind, and the connection
		// goes on answering.
		EXPECT_EQ(database->Query(STATEMENT_ALL_USERS).GetRows().size(), 1u) << backEnd.name;
	}
}

TEST(LobbyDatabase, PostgresWithoutAServerFailsWithItsReason)
{
	// PostgreSQL takes a host that begins with a slash as the folder of a local socket. This one
	// does not exist, so connecting fails without any network being needed.
	const SPostgresConnection nowhere{"/nonexistent-socket-folder", "", "postgres", "lobby", "a-password"};
	const std::string text = FailureText([&] { CPostgresDatabase(nowhere, "velmar"); });
	EXPECT_NE(text.find("Cannot connect to the lobby database"), std::string::npos) << text;
	// Connection details may be of use in the message, but the password given above must not be
	// among them.
	EXPECT_EQ(text.find("a-password"), std::string::npos) << text;
}
