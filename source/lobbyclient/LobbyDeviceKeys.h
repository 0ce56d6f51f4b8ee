// The device keys lobby servers handed this game at its logins, kept in the user folder in "lobbykeys.txt"
// (a line each: the server's address, the account's name and the key, separated by tabs), so that the next
// login to that account on that server shows its key and is known as its owner's wherever he is.
#pragma once

#include <cstddef>
#include <string>

class CLobbyDeviceKeys
{
public:
	static constexpr const char* FILE_NAME = "lobbykeys.txt";
	// The keys kept at most; the oldest go first.
	static constexpr std::size_t MAX_KEPT = 64;

	// The key kept for the account on the server; empty when none.
	static std::string Find(const std::string& server, const std::string& account);
	// Keeps the key for the account on the server in place of the one before; a file that cannot be
	// written costs only the key.
	static void Keep(const std::string& server, const std::string& account, const std::string& key);
};
