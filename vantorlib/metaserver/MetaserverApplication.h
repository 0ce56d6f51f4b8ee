// The lobby server's state in memory, found by every server-side command under its fixed engine id:
// the users logged in, in order of login and by exact name.
#pragma once

#include "script/Id.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CMetaserverUser;

class CMetaserverApplication : public CId
{
public:
	// Registers under the lobby server application's fixed id.
	CMetaserverApplication();
	~CMetaserverApplication() override;

	// The logged-in user of exactly that name; null when there is none.
	CMetaserverUser* FindUser(const std::string& name) const;
	// Takes the user in unless one of that name is logged in already: then the new record is
	// deleted, the present one stays, and the answer is false.
	bool AddUser(std::unique_ptr<CMetaserverUser> user);
	// The logged-in users with their database ids, in order of login.
	const std::vector<std::pair<int32_t, std::unique_ptr<CMetaserverUser>>>& GetUsers() const { return m_UsersById; }

private:
	std::vector<std::pair<int32_t, std::unique_ptr<CMetaserverUser>>> m_UsersById;
	std::unordered_map<std::string, CMetaserverUser*> m_UsersByName;
};
