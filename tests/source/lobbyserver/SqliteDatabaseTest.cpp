/*
 * Checks the SQLite lobby database as it lies on disk. Rows written through one object are read
 * through a second one, the journal mode is read past the class with SQLite itself, and the path
 * for a server's folder is compared with the one under XDG_DATA_HOME.
 */
#include "TempDir.h"

#include "core/DatabaseException.h"
#include "lobbyserver/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(SqliteDatabase, FileKeepsItsRowsInWriteAheadLogMode)
{
	const CTempDir folder;
	const std::string path = (folder.Path() / "lobby.db").string();
	CSqliteDatabase(path, "velmar").Query(STATEMENT_INSERT_USER, {"anna", "x", "normal"});
	EXPECT_EQ(CSqliteDatabase(path, "velmar").Query(STATEMENT_USER_ID_BY_NAME, {"anna"}).GetCell(0, 0), "1");

	// Write-ahead logging is recorded in the database file, so a bare connection that sets nothing
	// still reports "wal".
	sqlite3* file = nullptr;
	ASSERT_EQ(sqlite3_open(path.c_str(), &file), SQLITE_OK);
	sqlite3_stmt* mode = nullptr;
	ASSERT_EQ(sqlite3_prepare_v2(file, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
	ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
	EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
	sqlite3_finalize(mode);
	sqlite3_close(file);
}

TEST(SqliteDatabase, FileLivesInTheServersUserFolder)
{
	const std::string path = CSqliteDatabase::GetUserFolderPath("talvora-lobby-test");
	EXPECT_EQ(path, std::string(std::getenv("XDG_DATA_HOME")) + "/Kestrun/talvora-lobby-test/lobby.db");
	EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
	for (const char* folder : {"../outside", "/etc", ""})
	{
		EXPECT_THROW(CSqliteDatabase::GetUserFolderPath(folder), CDatabaseException) << folder;
	}
}
