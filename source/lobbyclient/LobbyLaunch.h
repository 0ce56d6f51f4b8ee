// The start of a game hosted through the lobby server: the game-setup screen's play asks the server to
// launch the lobby session's game, with the game as it starts for the server to keep, and the server's
// confirmation ("gamelaunched", under its fixed engine id) starts the game on every machine.
#pragma once

#include "metaserver/MetaserverHandler.h"

class CFrontEndIdler;

class CLobbyLaunch : public CMetaserverHandler
{
public:
	explicit CLobbyLaunch(CFrontEndIdler& owner);

	// Posts "launch" for the lobby session's hosted game; false when this machine hosts none, and the
	// play goes on as without the lobby.
	bool Launch();
	// The game-setup screen starts the game.
	void StartLaunchedGame() override;

private:
	CFrontEndIdler& m_Owner;
};
