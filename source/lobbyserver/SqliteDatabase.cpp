/*
 * Keeps the lobby's tables in one SQLite connection and runs the statements of the base class on
 * it. Both constructors go through OpenFile, which opens the connection and runs the set-up texts;
 * only the writing one creates tables. Run then takes a statement from the cache that Prepared
 * fills on first use, binds the parameters, steps through the rows and hands them back as text.
 * The cached statements belong to the connection, so Close finalizes them before it closes it.
 */
#include "lobbyserver/SqliteDatabase.h"

#include "core/VirtualFileSystem.h"
#include "lobbyserver/LobbySchema.h"

#include <sqlite3.h>

namespace
{
	const char* const LOBBY_SQLITE_ID_COLUMN = "INTEGER PRIMARY KEY AUTOINCREMENT";

	// Turns one column into text by the type SQLite reports for its value. NULL comes back as an
	// empty string, so a caller cannot tell the two apart.
	std::string SqliteFieldText(sqlite3_stmt* prepared, int column)
	{
		switch (sqlite3_column_type(prepared, column))
		{
		case SQLITE_INTEGER:
			return std::to_string(sqlite3_column_int64(prepared, column));
		case SQLITE_FLOAT:
			return RealToText(sqlite3_column_double(prepared, column));
		case SQLITE_NULL:
			return std::string();
		default:
			break;
		}
		// Length and bytes are read separately, so text with a zero byte inside arrives whole; the
		// pointer may be null for an empty value.
		const auto* text = static_cast<const char*>(sqlite3_column_blob(prepared, column));
		return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(prepared, column))) : std::string();
	}
}

std::string CSqliteDatabase::GetUserFolderPath(const std::string& userFolderName)
{
	std::string folder;
	if (!CVirtualFileSystem::GetUserFolder(userFolderName.c_str(), folder))
		throw CDatabaseException("sqlitedatabase", __LINE__, "No user folder \"" + userFolderName + "\" for the lobby database");
	return folder + "/" + FILE_NAME;
}

CSqliteDatabase::CSqliteDatabase(const std::string& path, std::string gameName, int busyTimeoutMilliseconds)
	: CMetaserverDatabase(std::move(gameName))
	, m_Path(path)
	, m_BusyTimeout(busyTimeoutMilliseconds)
	, m_Statements(STATEMENT_COUNT, nullptr)
{
	// A commit waits for no disc write, only a checkpoint does: every login and logout is a commit.
	// A crashed server loses nothing; a machine that loses power may lose the last few commits.
	std::vector<std::string> setUp = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", "PRAGMA secure_delete = ON"};
	for (std::string& text : LobbySchemaStatements(*this, LOBBY_SQLITE_ID_COLUMN))
		setUp.push_back(std::move(text));
	OpenFile(setUp);
}

CSqliteDatabase::CSqliteDatabase(SToRead, const std::string& path, std::string gameName, int busyTimeoutMilliseconds)
	: CMetaserverDatabase(std::move(gameName))
	, m_Path(path)
	, m_BusyTimeout(busyTimeoutMilliseconds)
	, m_Statements(STATEMENT_COUNT, nullptr)
{
	// With query_only set, SQLite refuses every change made through this connection.
	OpenFile({"PRAGMA query_only = ON"});
}

void CSqliteDatabase::OpenFile(const std::vector<std::string>& setUp)
{
	// SQLite usually hands out a handle even when opening fails, so it has to be closed on that
	// path as well.
	if (sqlite3_open_v2(m_Path.c_str(), &m_Database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
	{
		// Copied before Close, because the message belongs to the connection.
		const std::string reason = m_Database != nullptr ? sqlite3_errmsg(m_Database) : "out of memory";
		Close();
		throw CDatabaseException("sqlitedatabase", __LINE__, "Cannot open the lobby database " + m_Path + ": " + reason);
	}
	// Set before the first statement, since the set-up itself may meet a lock held by another
	// process.
	sqlite3_busy_timeout(m_Database, m_BusyTimeout);
	try
	{
		for (const std::string& text : setUp)
			ExecuteOwnText(text);
	}
	catch (...)
	{
		// A constructor that throws runs no destructor, so the connection is closed here.
		Close();
		throw;
	}
}

std::unique_ptr<CMetaserverDatabase> CSqliteDatabase::OpenAnother() const
{
	// Opening either of these paths again would give a new, empty database rather than this one.
	if (m_Path.empty() || m_Path == IN_MEMORY)
		return nullptr;
	return std::unique_ptr<CMetaserverDatabase>(new CSqliteDatabase(SToRead{}, m_Path, GetGameName(), m_BusyTimeout));
}

CSqliteDatabase::~CSqliteDatabase()
{
	Close();
}

void CSqliteDatabase::Close()
{
	for (sqlite3_stmt*& prepared : m_Statements)
	{
		// sqlite3_close refuses a connection that still has statements. Finalizing or closing null
		// does nothing, so Close may run on a half-opened object.
		sqlite3_finalize(prepared);
		prepared = nullptr;
	}
	sqlite3_close(m_Database);
	m_Database = nullptr;
}

void CSqliteDatabase::ExecuteOwnText(const std::string& text)
{
	char* message = nullptr;
	if (sqlite3_exec(m_Database, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
		return;
	const std::string reason = message != nullptr ? message : sqlite3_errmsg(m_Database);
	sqlite3_free(message);
	throw CDatabaseException("sqlitedatabase", __LINE__, "Cannot set up the lobby database: " + reason);
}

sqlite3_stmt* CSqliteDatabase::Prepared(EMetaserverStatement statement)
{
	// A reference to the slot, so the compiled statement lands in the cache. After a failed
	// compile the slot stays null and the next use tries again.
	sqlite3_stmt*& prepared = m_Statements[statement];
	if (prepared == nullptr)
	{
		const std::string text = GetStatementText(statement);
		if (sqlite3_prepare_v3(m_Database, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK)
			throw Failure("sqlitedatabase", __LINE__, statement, sqlite3_errmsg(m_Database));
	}
	return prepared;
}

void CSqliteDatabase::Bind(sqlite3_stmt* prepared, EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters)
{
	for (std::size_t i = 0; i < parameters.size(); ++i)
	{
		// SQLite counts parameters from 1: parameters[0] goes to index 1.
		const int index = static_cast<int>(i) + 1;
		const CQueryParameter& parameter = parameters[i];
		int bound = SQLITE_OK;
		switch (parameter.GetKind())
		{
		case CQueryParameter::INTEGER:
			bound = sqlite3_bind_int64(prepared, index, parameter.GetInteger());
			break;
		case CQueryParameter::REAL:
			bound = sqlite3_bind_double(prepared, index, parameter.GetReal());
			break;
		case CQueryParameter::TEXT:
			// SQLITE_TRANSIENT makes SQLite take its own copy of the text.
			bound = sqlite3_bind_text64(prepared, index, parameter.GetText().data(), parameter.GetText().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
			break;
		}
		if (bound != SQLITE_OK)
			throw Failure("sqlitedatabase", __LINE__, statement, sqlite3_errmsg(m_Database));
	}
}

CQueryResult CSqliteDatabase::Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters)
{
	sqlite3_stmt* prepared = Prepared(statement);
	// Reset and unbound after every run, so that no statement holds a lock or a value.
	struct SRelease
	{
		sqlite3_stmt* prepared;
		~SRelease()
		{
			sqlite3_reset(prepared);
			sqlite3_clear_bindings(prepared);
		}
	} release{prepared};
	// Binding comes after the release guard is in place, so a failed bind also leaves the
	// statement reset and empty.
	Bind(prepared, statement, parameters);

	CQueryResult result;
	const int columns = sqlite3_column_count(prepared);
	int stepped = SQLITE_ROW;
	while ((stepped = sqlite3_step(prepared)) == SQLITE_ROW)
	{
		CQueryResult::CRow row;
		for (int column = 0; column < columns; ++column)
			row.push_back(SqliteFieldText(prepared, column));
		result.AddRow(std::move(row));
	}
	// Any end other than SQLITE_DONE is a failure, such as a lock that outlasted the timeout; the
	// rows read so far are discarded.
	if (stepped != SQLITE_DONE)
		throw Failure("sqlitedatabase", __LINE__, statement, sqlite3_errmsg(m_Database));
	return result;
}
