// The lobby server's accounts as its operator manages them from the command line: adding a user,
// setting his password, banning him or lifting the ban, and listing every user. Passwords are kept
// as the hash of the digest a client sends, like every password of the lobby.
#pragma once

#include "metaserver/LobbyPasswords.h"

#include <cstdint>
#include <ostream>
#include <string>

class CMetaserverDatabase;

class CLobbyAccounts
{
public:
	CLobbyAccounts(CMetaserverDatabase& database, CLobbyPasswords::SCost cost);

	// The types an account may have: "normal", "admin" (an administrator as the login tells the
	// client), "administrator" (as the user lists show him) and "kestrun" (staff).
	static bool IsAccountType(const std::string& type);
	// A user name the lobby takes, without blanks at either end.
	static bool IsAccountName(const std::string& name);

	// The new user's id. Throws CDatabaseException when the name is taken or the database fails;
	// the name and type must have been checked.
	int32_t AddUser(const std::string& name, const std::string& type, const std::string& password);
	// False when there is no such user.
	bool SetPassword(const std::string& name, const std::string& password);
	bool SetBanned(const std::string& name, bool banned);
	// One line a user: id, name, type, status and whether he is logged in.
	void ListUsers(std::ostream& out);

private:
	// The user's id; 0 when there is none.
	int32_t FindUserId(const std::string& name);

	CMetaserverDatabase& m_Database;
	CLobbyPasswords m_Passwords;
};
