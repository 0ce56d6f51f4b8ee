/*
 * Checks the table of SQL statements and the rules for filling it in, without a real database. The
 * constructor accepts only a game name that can be part of a table name, the statement text is
 * built with that name, and Query compares the values with the statement's parameters before
 * anything runs. A recording database stands at the end of that path and keeps the finished texts.
 */
#include "metaserver/MetaserverStatements.h"

#include "core/DatabaseException.h"
#include "metaserver/MetaserverDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
	// A database that records what would run instead of running it.
	class CRecordingDatabase : public CMetaserverDatabase
	{
	public:
		// The base class throws on an invalid game name, so no such object comes into being.
		explicit CRecordingDatabase(std::string game)
			: CMetaserverDatabase(std::move(game))
		{
		}

		std::vector<std::string> texts;

	protected:
		// Reached through Query. It keeps the text with the game's name filled in, drops the
		// values and returns an empty result.
		CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>&) override
		{
			texts.push_back(GetStatementText(statement));
			return CQueryResult();
		}
	};
}

TEST(MetaserverStatements, EveryEntryStandsInItsPlaceWithItsParameters)
{
	std::set<std::string> names;
	for (int i = 0; i < STATEMENT_COUNT; ++i)
	{
		const auto statement = static_cast<EMetaserverStatement>(i);
		const SMetaserverStatement& entry = GetMetaserverStatement(statement);
		// The table is looked up by the enum's number, so an entry out of place would run another
		// statement's SQL.
		EXPECT_EQ(entry.statement, statement) << entry.name;
		EXPECT_TRUE(names.insert(entry.name).second) << "a second " << entry.name;
		const std::string parameters = entry.parameters;
		const std::string text = entry.text;
		// One letter in parameters for each question mark in the text, or values would be bound to
		// the wrong places.
		EXPECT_EQ(std::count(text.begin(), text.end(), '?'), static_cast<long>(parameters.size())) << entry.name;
		EXPECT_EQ(parameters.find_first_not_of("irt"), std::string::npos) << entry.name;
		EXPECT_EQ(text.find('"'), std::string::npos) << entry.name << ": no identifier needs quoting";
		EXPECT_EQ(text.find(';'), std::string::npos) << entry.name;
	}
}

TEST(MetaserverStatements, GameNamesThatCanNameTables)
{
	const struct
	{
		// The limit is 31 characters: 26 letters and 5 digits pass, one digit more fails. A name
		// starts with a lower-case letter, followed by more of these, digits or underscores.
		const char* name;
		bool valid;
	} cases[] = {
		{"velmar", true},
		{"north_2", true},
		{"a", true},
		{"abcdefghijklmnopqrstuvwxyz01234", true},
		{"abcdefghijklmnopqrstuvwxyz012345", false},
		{"", false},
		{"2north", false},
		{"_north", false},
		{"North", false},
		{"north-2", false},
		{"velmar;", false},
		{"velmar_users; DROP TABLE users", false},
		{"velmar\"", false},
		{"n\xE4rd", false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CMetaserverDatabase::IsValidGameName(c.name), c.valid) << c.name;
		bool refused = false;
		try
		{
			CRecordingDatabase database(c.name);
		}
		catch (const CDatabaseException&)
		{
			refused = true;
		}
		// The static check and the constructor must agree on each name.
		EXPECT_EQ(refused, !c.valid) << c.name;
	}
}

TEST(MetaserverStatements, TablesAreNamedAfterTheGame)
{
	CRecordingDatabase velmar("velmar");
	EXPECT_TRUE(velmar.IsDefaultGame());
	EXPECT_EQ(velmar.GetStatementText(STATEMENT_STORE_GAME),
		"INSERT INTO velmar_stored_games (id, games) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET games = excluded.games");
	CRecordingDatabase north("north");
	EXPECT_FALSE(north.IsDefaultGame());
	// Six values for six question marks, as the status is written into the text. The game's name
	// appears in the table of created games, while users has none.
	north.Query(STATEMENT_INSERT_CREATED_GAME, {"G", "anna", 1, "", "2013-02-05 09:07", "VELMAR_NORMAL"});
	north.Query(STATEMENT_USER_BY_NAME, {"anna"});
	EXPECT_EQ(north.texts, (std::vector<std::string>{
		"INSERT INTO created_north_games (name, creator, status, ladder, password, datetime, type) VALUES (?, ?, 'created', ?, ?, ?, ?) RETURNING id",
		"SELECT id, username, password, idletime, type, status FROM users WHERE username = ?"}));
}

TEST(MetaserverStatements, ValuesMustFitTheParameters)
{
	CRecordingDatabase database("velmar");
	const struct
	{
		EMetaserverStatement statement;
		std::vector<CQueryParameter> parameters;
		// The number and the kind of the values both count: a number for a name is refused, as is
		// 2.5 for an id, while 1 << 40 fits. STATEMENT_COUNT is the end of the enum and no
		// statement.
		bool fits;
	} cases[] = {
		{STATEMENT_USER_BY_NAME, {"anna"}, true},
		{STATEMENT_USER_BY_NAME, {}, false},
		{STATEMENT_USER_BY_NAME, {1}, false},
		{STATEMENT_USER_BY_NAME, {"anna", "bert"}, false},
		{STATEMENT_USER_TYPE_BY_ID, {int64_t(1) << 40}, true},
		{STATEMENT_USER_TYPE_BY_ID, {2.5}, false},
		{STATEMENT_ALL_USERS, {}, true},
		{STATEMENT_COUNT, {}, false},
	};
	for (const auto& c : cases)
	{
		bool ran = true;
		try
		{
			database.Query(c.statement, c.parameters);
		}
		catch (const CDatabaseException&)
		{
			ran = false;
		}
		EXPECT_EQ(ran, c.fits) << c.statement << " with " << c.parameters.size();
	}
}
