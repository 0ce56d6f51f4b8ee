// The lobby server's database: users, games, stored games and the ladder of the game it serves. It
// runs only the statements of the catalogue, with bound values; the back ends (SQLite, PostgreSQL)
// live with the lobby-server program, which installs one at start-up.
#pragma once

#include "core/DatabaseException.h"
#include "metaserver/MetaserverStatements.h"
#include "metaserver/QueryParameter.h"
#include "network/QueryResult.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMetaserverDatabase
{
public:
	// The game served when the configuration names none; its users log in through the table "users".
	static constexpr const char* DEFAULT_GAME = "velmar";

	virtual ~CMetaserverDatabase();
	CMetaserverDatabase(const CMetaserverDatabase&) = delete;
	CMetaserverDatabase& operator=(const CMetaserverDatabase&) = delete;

	// Runs a catalogue statement with the values bound to its parameters in order. Every field of the
	// result is text; NULL reads as the empty text. Throws CDatabaseException, naming the statement but
	// never a value, when the values do not fit the statement's parameters or the database fails.
	CQueryResult Query(EMetaserverStatement statement, std::initializer_list<CQueryParameter> parameters = {});
	CQueryResult Query(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters);
	// Runs the work as one transaction: every statement it runs takes effect, or none when it throws,
	// and what it threw is thrown on.
	void RunTransaction(const std::function<void()>& work);

	// Another connection to the same database, for another thread; null when the database cannot be opened
	// twice (one in memory). Throws CDatabaseException when the connection fails.
	virtual std::unique_ptr<CMetaserverDatabase> OpenAnother() const;

	const std::string& GetGameName() const { return m_GameName; }
	bool IsDefaultGame() const { return m_GameName == DEFAULT_GAME; }

	// A game name becomes part of table names: a lower-case letter, then up to 30 lower-case
	// letters, digits or '_'.
	static bool IsValidGameName(std::string_view name);
	// The statement's text with the game's table names.
	std::string GetStatementText(EMetaserverStatement statement) const;
	// The text with the game's name wherever "{game}" stands.
	std::string WithGameName(std::string text) const;

	// The database the lobby server's commands use; null until the program installs one.
	static CMetaserverDatabase* Get();
	// The same; throws CDatabaseException when none is installed.
	static CMetaserverDatabase& GetInstalled();
	// Replaces (and deletes) the installed database; null leaves none.
	static void Install(std::unique_ptr<CMetaserverDatabase> database);

protected:
	// Throws CDatabaseException for a game name that is not valid.
	explicit CMetaserverDatabase(std::string gameName);

	// Runs the statement; the parameters fit it.
	virtual CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) = 0;
	// The error that names the statement and the database's reason.
	static CDatabaseException Failure(const char* sourceFile, int line, EMetaserverStatement statement, const std::string& reason);

private:
	std::string m_GameName;
};
