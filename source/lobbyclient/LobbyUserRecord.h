// The logged-in lobby user as the login handler keeps him: his name, the password as typed and his
// user number on the lobby server.
#pragma once

#include <cstdint>
#include <string>

struct SLobbyUserRecord
{
	std::string name;
	std::string password;
	uint32_t userId = 0;
};
