/*
 * Looks up and changes user rows through prepared statements of the metaserver database. Whether
 * the database serves the default game is asked in each operation, and it picks the statement and
 * so the table that is touched. The changing methods first call FindUserId(), whose 0 decides
 * between going on and giving up. A new password is turned into its MD5 digest and then hashed at
 * the cost given to the constructor. The database is held by reference and must outlive the
 * object.
 */
#include "lobbyserver/LobbyAccounts.h"

#include "core/DatabaseException.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverDatabase.h"

#include <cstdlib>

CLobbyAccounts::CLobbyAccounts(CMetaserverDatabase& database, CLobbyPasswords::SCost cost)
	: m_Database(database)
	, m_Passwords(cost)
{
}

bool CLobbyAccounts::IsAccountType(const std::string& type)
{
	return type == "normal" || type == "admin" || type == "administrator" || type == "kestrun";
}

bool CLobbyAccounts::IsAccountName(const std::string& name)
{
	// The validity test must stand first, as front() and back() are undefined on an empty string.
	return IsValidLobbyUserName(name) && name.front() != ' ' && name.back() != ' ';
}

int32_t CLobbyAccounts::FindUserId(const std::string& name)
{
	const EMetaserverStatement statement = m_Database.IsDefaultGame() ? STATEMENT_USER_ID_BY_NAME : STATEMENT_GAME_USER_ID_BY_NAME;
	// atoi() gives 0 for text that does not start with a number, so 0 cannot serve as a real
	// user's id.
	return std::atoi(m_Database.Query(statement, {name}).GetCell(0, 0).c_str());
}

int32_t CLobbyAccounts::AddUser(const std::string& name, const std::string& type, const std::string& password)
{
	if (FindUserId(name) != 0)
		throw CDatabaseException("lobbyaccounts", __LINE__, "There is a user " + name + " already");
	const std::string hash = m_Passwords.Hash(MD5HexDigest(password));
	if (!m_Database.IsDefaultGame())
		return std::atoi(m_Database.Query(STATEMENT_INSERT_GAME_USER, {name, hash, type}).GetCell(0, 0).c_str());
	// The default game logs in through "users" and counts in its own table, under the same id.
	const int32_t id = std::atoi(m_Database.Query(STATEMENT_INSERT_USER, {name, hash, type}).GetCell(0, 0).c_str());
	// If the first insert returns 7, this row also gets id 7, with an empty password: the hash is
	// kept in "users" alone.
	m_Database.Query(STATEMENT_INSERT_GAME_USER_WITH_ID, {id, name, "", type});
	return id;
}

bool CLobbyAccounts::SetPassword(const std::string& name, const std::string& password)
{
	const int32_t id = FindUserId(name);
	if (id == 0)
		return false;
	const EMetaserverStatement statement = m_Database.IsDefaultGame() ? STATEMENT_SET_USER_PASSWORD : STATEMENT_SET_GAME_USER_PASSWORD;
	m_Database.Query(statement, {m_Passwords.Hash(MD5HexDigest(password)), id});
	return true;
}

bool CLobbyAccounts::SetBanned(const std::string& name, bool banned)
{
	// The update's result is not looked at, so this lookup is what tells the caller of an unknown
	// name.
	if (FindUserId(name) == 0)
		return false;
	const EMetaserverStatement statement = m_Database.IsDefaultGame() ? STATEMENT_SET_USER_STATUS : STATEMENT_SET_GAME_USER_STATUS;
	// Lifting a ban writes "normal", whatever the status was before.
	m_Database.Query(statement, {banned ? "ban" : "normal", name});
	return true;
}

void CLobbyAccounts::ListUsers(std::ostream& out)
{
	const bool defaultGame = m_Database.IsDefaultGame();
	const CQueryResult rows = m_Database.Query(defaultGame ? STATEMENT_ALL_USERS : STATEMENT_ALL_GAME_USERS);
	// The two tables order their columns differently, so the positions must be fetched for the
	// same table as the query. The id is in column 0 for both.
	const SUserColumns& columns = GetUserColumns(defaultGame);
	for (int row = 0; row < static_cast<int>(rows.GetRows().size()); ++row)
	{
		out << rows.GetCell(row, 0) << "\t" << rows.GetCell(row, columns.name) << "\t" << rows.GetCell(row, columns.type) << "\t"
			<< rows.GetCell(row, columns.status) << (rows.GetCell(row, columns.idletime) == "1" ? "\tlogged in" : "") << "\n";
	}
}
