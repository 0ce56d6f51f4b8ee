/*
 * These tests check how the lobby stores passwords, by driving the password class against a real
 * SQLite file in a temporary folder. One test plants rows with the older column contents, logs in
 * through the check, and then reads the row again to see that it was replaced by an Argon2id hash.
 * The other inserts new users with a hash from the start. Both end by closing the database and
 * searching its raw bytes, so that a password or digest left behind by an overwritten row is found
 * too.
 */
#include "TempDir.h"

#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/LobbyPasswords.h"
#include "metaserver/MD5.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace
{
	// The wrong-password checks use the same word with a small first letter, so they also show
	// that case counts.
	const char* const PLAIN_PASSWORD = "Sekret-42";

	// A users row as an older server left it, written past the lobby's own statements.
	void WriteOldUserRow(const std::string& path, bool defaultGame, const std::string& column, const std::string& salt)
	{
		sqlite3* file = nullptr;
		ASSERT_EQ(sqlite3_open(path.c_str(), &file), SQLITE_OK);
		// The statement for the default game has one parameter and the other has two, which is why
		// the salt is bound only in the second case below.
		const char* text = defaultGame ? "INSERT INTO users (username, password) VALUES ('anna', ?1)"
		                               : "INSERT INTO north_users (username, password, salt) VALUES ('anna', ?1, ?2)";
		sqlite3_stmt* insert = nullptr;
		ASSERT_EQ(sqlite3_prepare_v2(file, text, -1, &insert, nullptr), SQLITE_OK);
		sqlite3_bind_text(insert, 1, column.c_str(), -1, SQLITE_TRANSIENT);
		if (!defaultGame)
			sqlite3_bind_text(insert, 2, salt.c_str(), -1, SQLITE_TRANSIENT);
		EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
		sqlite3_finalize(insert);
		sqlite3_close(file);
	}

	// The user's id, password column and salt, as the login reads them.
	struct SPasswordColumns
	{
		int64_t id = 0;
		std::string column;
		std::string salt;
	};

	// The cell numbers follow the column order of the two statements, so a change to either
	// statement's select list must be matched here. The default game's row yields an empty salt.
	// The name must exist, as the cells are read without looking at the row count.
	SPasswordColumns ReadPasswordColumns(CMetaserverDatabase& database, const std::string& name)
	{
		if (database.IsDefaultGame())
		{
			const CQueryResult row = database.Query(STATEMENT_USER_BY_NAME, {name});
			return {std::stoll(row.GetCell(0, 0)), row.GetCell(0, 2), ""};
		}
		const CQueryResult row = database.Query(STATEMENT_GAME_USER_BY_NAME, {name});
		return {std::stoll(row.GetCell(0, 0)), row.GetCell(0, 6), row.GetCell(0, 10)};
	}

	// Every byte the database keeps on disc: the file and its write-ahead log, if one is left.
	std::string DatabaseBytes(const CTempDir& folder)
	{
		// In write-ahead mode SQLite puts changed pages in the log first, so the main file alone
		// could miss a secret.
		std::string bytes;
		for (const char* name : {"lobby.db", "lobby.db-wal"})
		{
			if (std::filesystem::exists(folder.Path() / name))
				bytes += folder.ReadFile(name);
		}
		return bytes;
	}
}

TEST(LobbyPasswordStorage, OldColumnsLogInOnceAndAreHashedAnew)
{
	const std::string digest = MD5HexDigest(PLAIN_PASSWORD);
	// The four rows cover the plain password and its bare MD5 digest for one game, and the plain
	// password and the salted form for the other. The salted form is the MD5 of the hex digest
	// followed by the salt, here digest + "s4lt".
	const struct
	{
		const char* game;
		std::string column;
		std::string salt;
	} cases[] = {
		{"velmar", PLAIN_PASSWORD, ""},
		{"velmar", digest, ""},
		{"north", PLAIN_PASSWORD, ""},
		{"north", MD5HexDigest(digest + "s4lt"), "s4lt"},
	};
	const CLobbyPasswords passwords(CLobbyPasswords::LeastCost());
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string(c.game) + " " + c.column);
		const CTempDir folder;
		const std::string path = (folder.Path() / "lobby.db").string();
		// This temporary creates the database and closes it at the end of the statement, so the
		// tables exist before the old row is written over a separate connection.
		CSqliteDatabase(path, c.game);
		WriteOldUserRow(path, std::string(c.game) == "velmar", c.column, c.salt);
		{
			CSqliteDatabase database(path, c.game);
			const SPasswordColumns old = ReadPasswordColumns(database, "anna");
			// The wrong digest has to come first, since a successful check rewrites the row and
			// the old column could no longer be tested.
			EXPECT_FALSE(passwords.Check(database, old.id, old.column, MD5HexDigest("sekret-42"), old.salt));
			EXPECT_EQ(ReadPasswordColumns(database, "anna").column, c.column) << "a wrong digest changes nothing";

			EXPECT_TRUE(passwords.Check(database, old.id, old.column, digest, old.salt));
			const SPasswordColumns hashed = ReadPasswordColumns(database, "anna");
			EXPECT_EQ(hashed.column.rfind("$argon2id$", 0), 0u) << hashed.column;
			EXPECT_EQ(hashed.salt, "");

			EXPECT_TRUE(passwords.Check(database, hashed.id, hashed.column, digest, hashed.salt));
			EXPECT_EQ(ReadPasswordColumns(database, "anna").column, hashed.column) << "a current hash stays";
			EXPECT_FALSE(passwords.Check(database, hashed.id, hashed.column, MD5HexDigest("sekret-42"), hashed.salt));
			// When the old column was the bare digest it equals what the client sends, so it
			// rightly still logs in and this check is left out.
			if (c.column != digest)
			{
				EXPECT_FALSE(passwords.Check(database, hashed.id, hashed.column, c.column, hashed.salt)) << "the old column is no key";
			}
		}
		// The inner block has closed the database by now, so the bytes are read in their final
		// state.
		const std::string bytes = DatabaseBytes(folder);
		EXPECT_EQ(bytes.find(PLAIN_PASSWORD), std::string::npos);
		EXPECT_EQ(bytes.find(digest), std::string::npos);
		EXPECT_EQ(bytes.find(c.column), std::string::npos);
	}
}

TEST(LobbyPasswordStorage, NewUsersLeaveNeitherPasswordNorDigestInTheFile)
{
	const CLobbyPasswords passwords(CLobbyPasswords::LeastCost());
	const CTempDir folder;
	const std::string digest = MD5HexDigest(PLAIN_PASSWORD);
	{
		CSqliteDatabase database((folder.Path() / "lobby.db").string(), "velmar");
		database.Query(STATEMENT_INSERT_USER, {"anna", passwords.Hash(digest), "normal"});
		database.Query(STATEMENT_INSERT_GAME_USER, {"anna", passwords.Hash(digest), "normal"});
		const SPasswordColumns stored = ReadPasswordColumns(database, "anna");
		EXPECT_TRUE(passwords.Check(database, stored.id, stored.column, digest, stored.salt));
	}
	const std::string bytes = DatabaseBytes(folder);
	// Finding the hash prefix proves that the bytes were really read; without it the two searches
	// below would also pass on an empty string.
	EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
	EXPECT_EQ(bytes.find(PLAIN_PASSWORD), std::string::npos);
	EXPECT_EQ(bytes.find(digest), std::string::npos);
}
