// The lobby database in an SQLite file: nothing to set up, the lobby server's default.
#pragma once

#include "metaserver/MetaserverDatabase.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CSqliteDatabase : public CMetaserverDatabase
{
public:
	// How long a statement waits for another process that holds the file (milliseconds).
	static constexpr int DEFAULT_BUSY_TIMEOUT = 5000;
	// The path that opens a database in memory, gone with the object.
	static constexpr const char* IN_MEMORY = ":memory:";
	// The database file's name in the server's user folder.
	static constexpr const char* FILE_NAME = "lobby.db";

	// The database file in the user folder of that name, which is made when missing. Throws
	// CDatabaseException when there is no such folder to be had.
	static std::string GetUserFolderPath(const std::string& userFolderName);

	// Opens the file, creating it and any missing tables; a file is kept in write-ahead-log mode, and
	// what is deleted or overwritten in it is zeroed. Throws CDatabaseException.
	CSqliteDatabase(const std::string& path, std::string gameName, int busyTimeoutMilliseconds = DEFAULT_BUSY_TIMEOUT);
	~CSqliteDatabase() override;

	// The same file once more, only to read; null for a database in memory, which is this connection's alone.
	std::unique_ptr<CMetaserverDatabase> OpenAnother() const override;

protected:
	CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override;

private:
	struct SToRead
	{
	};
	// Opens the file as it is, to read only: no table is made.
	CSqliteDatabase(SToRead, const std::string& path, std::string gameName, int busyTimeoutMilliseconds);
	// Opens the file and runs the statements that set it up; throws CDatabaseException, closed, when either fails.
	void OpenFile(const std::vector<std::string>& setUp);
	void ExecuteOwnText(const std::string& text);
	// The statement compiled on its first use.
	sqlite3_stmt* Prepared(EMetaserverStatement statement);
	void Bind(sqlite3_stmt* prepared, EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters);
	void Close();

	std::string m_Path;
	int m_BusyTimeout;
	sqlite3* m_Database = nullptr;
	std::vector<sqlite3_stmt*> m_Statements;
};
