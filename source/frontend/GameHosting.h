// Hosting a game on this machine, the one way the multiplayer menu and the lobby both take: the game's session and the
// server its saved game goes out on are opened on the game's ports before the game-setup screen opens, and a port
// another program holds leaves the machine as it was, the reason logged, for the menu to tell the player.
#pragma once

#include "network/GameInfo.h"

#include <string>

class CFrontEndIdler;
class CVersion;

class CGameHosting
{
public:
	// The notice a player reads when another program holds a port of the game.
	static constexpr const char* PORT_TAKEN_NOTICE = "HOST_PORT_TAKEN";

	// The record of a game hosted here under that name, on the game's setup port.
	static CGameInfo MakeRecord(const std::string& gameName, const CVersion& version);
	// Hosts the game of the front end's network settings. True with the game's session the application's, this
	// machine the host, the transfer server listening and the game-setup screen reset for the game, which the caller
	// then opens; false when another program holds the session's or the transfer's port, with the application's
	// session and the network role as they were.
	static bool Host(CFrontEndIdler& owner);

private:
	static bool Fail(const std::string& reason);
};
